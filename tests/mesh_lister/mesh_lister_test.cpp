// The mesh lister's worker on NPC lists, census lists and data files made by the tests:
// resolution in place, one search per distinct ID and column, the error log, the mesh
// lists and the merged list, and the progress lines with their numbers.
#include "mesh_lister/mesh_lister.h"
#include "tests/support/bound_user.h"
#include "tests/support/console_capture.h"
#include "tests/support/scratch_game.h"
#include "toolkit/file_buffer.h"
#include "tools/program_run/program_table.h"
#include "tools/tes3/tes3_builder.h"

#include <string>
#include <vector>

using namespace std::string_literals;
using tes3::Body_Record;

namespace {

// Closes the block of each census line, both for a line that listed NPCs and for one skipped with
// a count of 0.
const std::string Block_End = "======================================\n\n";
// The closing lines of a run that wrote a mesh list. Closing_Line gives the program's own last
// line.
const std::string Closing = "Done!\n" + Closing_Line("mesh-lister") + "\n";
// A run that could write no mesh list does not point to their folder.
const std::string Closing_Unwritten = "Done!\nNo mesh list has been written\n";
// This message comes first when the run can do nothing else. When the census list still has lines,
// it comes after the last block instead, as NoDataFilesStillPrintNumbers shows.
const std::string Run_Data_File_Lister_First =
    "Error! 'Vorel OXT Files\\Vorel_Data_File_List.txt' is missing or lists nothing: run data-file-lister first\n\n";
// Said only once the data-file list names something. An empty census list and a missing one give
// the same text.
const std::string Run_NPC_Lister_First =
    "Error! 'Vorel OXT Files\\Vorel_Data_File_Census_List.txt' is missing or lists nothing: run npc-lister first\n\n";
const std::string Miss_Line_Only = "Meshes for some NPC head/hair body parts could not be found!\n";
// The closing lines of a run that missed a mesh; with a log that could not take the entries,
// the first of them only.
const std::string Miss_Lines = Miss_Line_Only + "See 'Vorel OXT Files\\NPC Errors.txt' for details\n";
// These are the values written into a slot whose mesh was not found. The leading "<" or ">" is the
// slot's own separator, carried inside the value, so each marker goes straight after the ID or the
// head value.
const std::string Head_Marker = "<Data Files\\Meshes\\Vorel\\Vorel_Error_Marker.nif";
const std::string Hair_Marker = ">Data Files\\Meshes\\Vorel\\Vorel_Error_Marker.nif";

// The four console lines of one search.
std::string Search(const std::string& id, const std::string& file_share, const std::string& overall)
{
    // The numbers are passed in as they are printed, with trailing zeros dropped. The data file's
    // share of resolved slots has at most two decimals and the overall figure at most three: one
    // slot of six in the only data file shows as "16.67" and "16.667".
    return "Finding mesh for: " + id + "\nProcessing of Data File is " + file_share +
           "% complete\nOverall progress: " + overall + "% complete\n\n";
}

std::string Creating(const std::string& stem)
{
    // The stem is the census name with its last four characters dropped, as
    // ListPathsCutTheNameAndNeverTheFolder checks, so callers pass "Mod" for "Mod.esp".
    return "Creating text file: Vorel OXT Files\\Mesh Lists\\" + stem + " Mesh List.txt\n\n";
}

// Only the ID and the mesh value vary between tests. The race and the two numbers are the same in
// every record built here.
std::string Body(const std::string& id, const std::string& mesh) { return Body_Record(id, mesh, "Nord", 0, 0); }

std::string Entry(const std::string& column, const std::string& id, const std::string& name, const std::string& npc,
                  const std::string& data_file)
{
    // One log entry for a missed ID: four lines ended by "\r\n", then a blank one. The column is
    // "head" or "hair", and the NPC fields are those of the first NPC in that data file whose slot
    // in that column holds the ID.
    return "Could not find mesh for " + column + " body part : " + id + "\r\nUsed by NPC: " + name +
           "\r\nNPC's ID: " + npc + "\r\nNPC's data file: " + data_file + "\r\n\r\n";
}

}  // namespace

// Each test writes a data-file list, data files, a census list and NPC lists into the scratch
// game. It then calls the worker in process and reads back the mesh lists, the merged list and the
// error log.
class BuildMeshLists : public Scratch_Game {
protected:
    void SetUp() override
    {
        Scratch_Game::SetUp();
        Enter();
    }
    // The data-file list: its count line, then the names, each with its line end.
    void Data_Files(const std::vector<std::string>& names) { Write_Data_File_List(names); }
    void Data_File(const std::string& name, const std::string& records)
    {
        Write("Data Files/" + name, "TES3" + records);
    }
    void Npc_List(const std::string& stem, const std::string& lines)
    {
        // NPC list lines are ID<head>hair<race>digit<name, each ended by "\r\n". The worker puts
        // mesh paths in place of the head and hair IDs.
        Write("Vorel OXT Files/NPC Lists/" + stem + " NPC List.txt", lines);
    }
    // Census lines are name*count. The count is how many rows of that data file's NPC list are
    // read, whatever the list holds.
    void Census(const std::string& lines) { Write("Vorel OXT Files/Vorel_Data_File_Census_List.txt", lines); }
    std::string Run()
    {
        Console_Capture capture;
        // The worker returns 0 in every test, including runs that print only errors. Failures show
        // only in the console text and the files.
        EXPECT_EQ(Build_Mesh_Lists(), 0);
        return capture.Text();
    }
    std::string Mesh_List(const std::string& stem)
    {
        // A missing file reads as "<missing>", so it never matches an expected "" that stands for
        // a file created empty.
        return Read("Vorel OXT Files/Mesh Lists/" + stem + " Mesh List.txt").value_or("<missing>");
    }
    std::string Merged() { return Read("Vorel_NPC_List.txt").value_or("<missing>"); }
    std::string Errors() { return Read("Vorel OXT Files/NPC Errors.txt").value_or("<missing>"); }
};

TEST_F(BuildMeshLists, ResolvesEveryDataFileOfTheCensusInOrder)
{
    Data_Files({"Mod.esp", "Empty.esp", "Base.esm"});
    Data_File("Mod.esp", Body("b_head", "mod\\head.nif"));
    Data_File("Base.esm",
              Body("b_head", "b\\head.nif") + Body("b_hair", "b\\hair.nif") + Body("b_hair2", "b\\hair2.nif"));
    Census("Mod.esp*2\r\nEmpty.esp*0\r\nBase.esm*1\r\n");
    Npc_List("Mod", "alvor<b_head>b_hair<Nord>0<Alvor\r\nbera<b_head>b_hair2<Nord>1<Bera\r\n");
    Npc_List("Base", "alvor<b_head>b_hair<Imperial>0<Alvor of Base\r\n");
    // These are leftovers of an earlier run. The merged list and the error log are rewritten from
    // scratch, so the log ends empty when nothing is missed.
    Write("Vorel_NPC_List.txt", "left from an earlier run\r\n");
    Write("Vorel OXT Files/NPC Errors.txt", "left from an earlier run\r\n");
    // Slots go row by row, with one search per distinct ID and column. Mod has 4 slots; b_head
    // resolves both head slots, so b_hair starts at 2/4 = 50% and b_hair2 at 3/4 = 75%. Overall
    // adds 100 per finished census line and divides by the 3 listed data files: 50/3 = 16.667, and
    // Base's b_hair gives (200 + 50)/3 = 83.333.
    EXPECT_EQ(Run(), Creating("Mod") + Search("b_head", "0", "0") + Search("b_hair", "50", "16.667") +
                         "Error! Could not find data file: Data Files\\Empty.esp\n" + Search("b_hair2", "75", "25") +
                         Block_End + "No NPC's in data file: Empty.esp\n\n" + Block_End + Creating("Base") +
                         Search("b_head", "0", "66.667") + Search("b_hair", "50", "83.333") + Block_End + Closing);
    // Lookups walk the data-file list in its order and take the first match, whatever data file
    // the NPC list belongs to. So Base's alvor gets Mod.esp's head mesh, and Empty.esp is said
    // during the b_hair search, the first to look past Mod.esp.
    const std::string mod = "alvor<Data Files\\Meshes\\mod\\head.nif>Data Files\\Meshes\\b\\hair.nif<Nord>0<Alvor\r\n"
                            "bera<Data Files\\Meshes\\mod\\head.nif>Data Files\\Meshes\\b\\hair2.nif<Nord>1<Bera\r\n";
    const std::string base =
        "alvor<Data Files\\Meshes\\mod\\head.nif>Data Files\\Meshes\\b\\hair.nif<Imperial>0<Alvor of Base\r\n";
    EXPECT_EQ(Mesh_List("Mod"), mod);
    EXPECT_EQ(Mesh_List("Base"), base);
    // A count of 0 writes no mesh list for that data file.
    EXPECT_FALSE(Exists("Vorel OXT Files/Mesh Lists/Empty Mesh List.txt"));
    // The merged list is the mesh lists joined in census order.
    EXPECT_EQ(Merged(), mod + base);
    EXPECT_EQ(Errors(), "");
    // The run must leave the shared file buffer free.
    EXPECT_EQ(Is_File_Buffer_Free(), 1);
}

TEST_F(BuildMeshLists, ProgressLinesCountSlotsAndFinishedCensusLines)
{
    Data_Files({"None.esp", "A.esp", "B.esp", "C.esp"});
    Data_File("A.esp", Body("h1", "h1.nif") + Body("h2", "h2.nif") + Body("k1", "k1.nif"));
    Census("None.esp*0\r\nA.esp*3\r\n");
    // None.esp*0 finishes first, so A's overall figures start from 100/4 = 25. The k1 search
    // resolves all three hair slots, taking A from 1/6 to 4/6, so h2 starts at 66.67% and (100 +
    // 66.67)/4 = 41.667 overall. None.esp is said during h1's search because it comes first in the
    // data-file list.
    Npc_List("A", "a<h1>k1<r>0<A\r\nb<h2>k1<r>0<B\r\nc<h2>k1<r>0<C\r\n");
    // Before the hair search 1 of 6 slots is resolved, and 1 of 4 data files is done.
    EXPECT_EQ(Run(), "No NPC's in data file: None.esp\n\n" + Block_End + Creating("A") + Search("h1", "0", "25") +
                         "Error! Could not find data file: Data Files\\None.esp\n" + Search("k1", "16.67", "29.167") +
                         Search("h2", "66.67", "41.667") + Block_End + Closing);
}

TEST_F(BuildMeshLists, SharedHeadAndHairAreSearchedOncePerColumn)
{
    Data_Files({"A.esp"});
    Data_File("A.esp", Body("b_same", "same.nif"));
    Census("A.esp*3\r\n");
    Npc_List("A", "a<b_same>b_same<r>0<A\r\nb<b_same>b_same<r>1<B\r\nc<b_same>b_same<r>0<C\r\n");
    // The three head slots need one search and the three hair slots another, so the hair search
    // starts at 3/6 = 50%.
    EXPECT_EQ(Run(), Creating("A") + Search("b_same", "0", "0") + Search("b_same", "50", "50") + Block_End + Closing);
    const std::string line = "<Data Files\\Meshes\\same.nif>Data Files\\Meshes\\same.nif<r>";
    EXPECT_EQ(Mesh_List("A"), "a" + line + "0<A\r\nb" + line + "1<B\r\nc" + line + "0<C\r\n");
}

TEST_F(BuildMeshLists, IdsThatDifferInLetterCaseAreSearchedSeparately)
{
    Data_Files({"A.esp"});
    Data_File("A.esp", Body("B_Head", "head.nif") + Body("b_hair", "hair.nif"));
    Census("A.esp*2\r\n");
    Npc_List("A", "a<B_Head>b_hair<r>0<A\r\nb<b_head>B_HAIR<r>0<B\r\n");
    // Each of the four IDs is its own search, and each resolves one slot of four. Yet b_head and
    // B_HAIR take the meshes of the B_Head and b_hair records: searches are grouped by exact text,
    // while the record lookup matches whatever the letter case.
    EXPECT_EQ(Run(), Creating("A") + Search("B_Head", "0", "0") + Search("b_hair", "25", "25") +
                         Search("b_head", "50", "50") + Search("B_HAIR", "75", "75") + Block_End + Closing);
    const std::string line = "<Data Files\\Meshes\\head.nif>Data Files\\Meshes\\hair.nif<r>0<";
    EXPECT_EQ(Mesh_List("A"), "a" + line + "A\r\nb" + line + "B\r\n");
}

TEST_F(BuildMeshLists, MissIsLoggedOncePerDataFileAndColumn)
{
    Data_Files({"A.esp", "B.esp"});
    Data_File("A.esp", Body("b_hair", "hair.nif"));
    // B.esp is named as a data file but never written, and its census line has no line end.
    Census("A.esp*3\r\nB.esp*1");
    Npc_List("A", "a<lost>b_hair<r>0<Alvor\r\nb<lost>b_hair<r>1<Bera\r\nc<b_hair>lost<r>0<Cato\r\n");
    Npc_List("B", "d<lost>b_hair<r>0<Dram\r\n");
    // In A, lost resolves two head slots of six (33.33%) even though it misses, and b_hair in the
    // hair column two more (66.67%). The b_hair in c's head slot is a new search in the head
    // column (83.33%), and so is lost in c's hair slot. Overall divides by 2 data files.
    const std::string console = Run();
    // The missing data file is said at its first load, in the first lookup; never again in the run.
    EXPECT_EQ(console, Creating("A") + Search("lost", "0", "0") +
                           "Error! Could not find data file: Data Files\\B.esp\n" +
                           Search("b_hair", "33.33", "16.667") + Search("b_hair", "66.67", "33.333") +
                           Search("lost", "83.33", "41.667") + Block_End + Creating("B") + Search("lost", "0", "50") +
                           Search("b_hair", "50", "75") + Block_End + Closing + Miss_Lines);
    // Bera shares Alvor's missed head ID in the same data file and column, so no entry names her.
    // B.esp's search for the same ID is new and logs again.
    EXPECT_EQ(Errors(), Entry("head", "lost", "Alvor", "a", "A.esp") + Entry("hair", "lost", "Cato", "c", "A.esp") +
                            Entry("head", "lost", "Dram", "d", "B.esp"));
    const std::string hair = ">Data Files\\Meshes\\hair.nif";
    EXPECT_EQ(Mesh_List("A"), "a" + Head_Marker + hair + "<r>0<Alvor\r\nb" + Head_Marker + hair + "<r>1<Bera\r\nc" +
                                  "<Data Files\\Meshes\\hair.nif" + Hair_Marker + "<r>0<Cato\r\n");
    EXPECT_EQ(Mesh_List("B"), "d" + Head_Marker + hair + "<r>0<Dram\r\n");
}

TEST_F(BuildMeshLists, LastCensusLineWithoutLineEndIsListed)
{
    Data_Files({"A.esp"});
    Data_File("A.esp", Body("h", "h.nif") + Body("k", "k.nif"));
    Census("A.esp*1");
    Npc_List("A", "a<h>k<r>0<A\r\n");
    // One NPC gives two slots, so k starts at 1/2 = 50%.
    EXPECT_EQ(Run(), Creating("A") + Search("h", "0", "0") + Search("k", "50", "50") + Block_End + Closing);
    EXPECT_EQ(Merged(), "a<Data Files\\Meshes\\h.nif>Data Files\\Meshes\\k.nif<r>0<A\r\n");
}

TEST_F(BuildMeshLists, EmptyOrMissingCensusListListsNothing)
{
    // These leftovers are emptied even though the run stops at the missing data-file list.
    Write("Vorel_NPC_List.txt", "old\r\n");
    Write("Vorel OXT Files/NPC Errors.txt", "old\r\n");
    EXPECT_EQ(Run(), Run_Data_File_Lister_First + Closing_Unwritten);
    EXPECT_EQ(Merged(), "");
    EXPECT_EQ(Errors(), "");
    // The census list did not exist before the run; its read leaves it behind empty.
    EXPECT_EQ(Read("Vorel OXT Files/Vorel_Data_File_Census_List.txt"), ""s);
    Census("");
    // The data-file list is checked first, so an empty census list still gets the data-file
    // message.
    EXPECT_EQ(Run(), Run_Data_File_Lister_First + Closing_Unwritten);
    // With the data files listed, the census list is what is missing: the NPC lister writes it.
    Data_Files({"A.esp"});
    EXPECT_EQ(Run(), Run_NPC_Lister_First + Closing_Unwritten);
    Remove("Vorel OXT Files/Vorel_Data_File_Census_List.txt");
    EXPECT_EQ(Run(), Run_NPC_Lister_First + Closing_Unwritten);
}

TEST_F(BuildMeshLists, CensusCountOfZeroLeavesAnEarlierMeshListAsItWas)
{
    Data_Files({"A.esp"});
    Census("A.esp*0\r\n");
    Npc_List("A", "a<h>k<r>0<A\r\n");
    // A mesh list from an earlier run, which a count of 0 must leave untouched.
    Write("Vorel OXT Files/Mesh Lists/A Mesh List.txt", "kept\r\n");
    EXPECT_EQ(Run(), "No NPC's in data file: A.esp\n\n" + Block_End + Closing_Unwritten);
    EXPECT_EQ(Mesh_List("A"), "kept\r\n");
    EXPECT_EQ(Merged(), "");
    // Text that is no number counts as 0 too.
    Census("A.esp*none\r\n");
    EXPECT_EQ(Run(), "No NPC's in data file: A.esp\n\n" + Block_End + Closing_Unwritten);
}

TEST_F(BuildMeshLists, CountLargerThanTheListNeverWritesAnEarlierDataFilesRows)
{
    Data_Files({"A.esp"});
    Data_File("A.esp", Body("h", "h.nif") + Body("k", "k.nif") + Body("h2", "h2.nif"));
    // Only A.esp is a data file. B's count of 5 is larger than its one-row list, and C has no NPC
    // list at all.
    Census("A.esp*2\r\nB.esp*5\r\nC.esp*3\r\n");
    Npc_List("A", "a<h>k<r>0<A\r\nb<h2>k<r>1<B\r\n");
    Npc_List("B", "c<h>k<r>0<C\r\n");
    const std::string console = Run();
    // B's count of 5 gives 10 slots, so the k search for its one row starts at 1/10 = 10%. With
    // one data file and A finished, the overall figure runs past 100, to 100 + 10 = 110.
    EXPECT_EQ(console, Creating("A") + Search("h", "0", "0") + Search("k", "25", "25") + Search("h2", "75", "75") +
                           Block_End + Creating("B") + Search("h", "0", "100") + Search("k", "10", "110") + Block_End +
                           Creating("C") + Block_End + Closing);
    EXPECT_EQ(Mesh_List("B"), "c<Data Files\\Meshes\\h.nif>Data Files\\Meshes\\k.nif<r>0<C\r\n");
    EXPECT_EQ(Mesh_List("C"), "");
    EXPECT_EQ(Read("Vorel OXT Files/NPC Lists/C NPC List.txt"), ""s);  // created empty by its read
    // Slots past the end of a list are not searched, so they log no misses.
    EXPECT_EQ(Errors(), "");
}

TEST_F(BuildMeshLists, CountSmallerThanTheListWritesOnlyThatManyRows)
{
    Data_Files({"A.esp"});
    Data_File("A.esp", Body("h", "h.nif") + Body("k", "k.nif"));
    Census("A.esp*1\r\n");
    // b's row lies past the count of 1 and is never read, so unseen is not searched.
    Npc_List("A", "a<h>k<r>0<A\r\nb<unseen>unseen<r>1<B\r\n");
    EXPECT_EQ(Run(), Creating("A") + Search("h", "0", "0") + Search("k", "50", "50") + Block_End + Closing);
    EXPECT_EQ(Mesh_List("A"), "a<Data Files\\Meshes\\h.nif>Data Files\\Meshes\\k.nif<r>0<A\r\n");
}

TEST_F(BuildMeshLists, NoDataFilesStillPrintNumbers)
{
    Census("A.esp*1\r\nB.esp*1\r\n");
    Npc_List("A", "a<h>k<r>0<Alvor\r\n");
    Npc_List("B", "b<h>k<r>0<Bera\r\n");
    for (const std::string& list : {"0\r\n"s, "-2\r\nA.esp\r\n"s, "no count\r\n"s}) {
        SCOPED_TRACE(list);
        // With each of these lists the data-file message comes after B's block, not before A's.
        Write("Vorel OXT Files/Vorel_Data_File_List.txt", list);
        // Counted as one data file: every finished census line adds 100.
        EXPECT_EQ(Run(), Creating("A") + Search("h", "0", "0") + Search("k", "50", "50") + Block_End + Creating("B") +
                             Search("h", "0", "100") + Search("k", "50", "150") + Block_End +
                             Run_Data_File_Lister_First + Closing + Miss_Lines);
        // With nothing to search, every slot misses. Each ID and column in each data file gives
        // one entry, four in all here.
        EXPECT_EQ(Errors(), Entry("head", "h", "Alvor", "a", "A.esp") + Entry("hair", "k", "Alvor", "a", "A.esp") +
                                Entry("head", "h", "Bera", "b", "B.esp") + Entry("hair", "k", "Bera", "b", "B.esp"));
    }
}

TEST_F(BuildMeshLists, MissingMeshListsFolderIsSaidAndStillFillsTheMergedList)
{
    Data_Files({"A.esp"});
    Data_File("A.esp", Body("h", "h.nif") + Body("k", "k.nif"));
    Census("A.esp*1\r\n");
    Npc_List("A", "a<h>k<r>0<A\r\n");
    // The worker does not create the folder again. It says the folder is missing, fails each mesh
    // list, and still resolves the rows into the merged list.
    Remove("Vorel OXT Files/Mesh Lists");
    const std::string mesh_list = "Vorel OXT Files\\Mesh Lists\\A Mesh List.txt";
    // The failed write ends the Creating line with a single line end, and the error line takes the
    // blank line instead.
    EXPECT_EQ(Run(),
              "Error! Missing folder 'Vorel OXT Files\\Mesh Lists': it comes with the mod, install the mod again\n"
              "Creating text file: " +
                  mesh_list + "\nError! Could not write file: " + mesh_list + "\n\n" + Search("h", "0", "0") +
                  Search("k", "50", "50") + Block_End + Closing_Unwritten);
    EXPECT_EQ(Merged(), "a<Data Files\\Meshes\\h.nif>Data Files\\Meshes\\k.nif<r>0<A\r\n");
    EXPECT_FALSE(Exists("Vorel OXT Files/Mesh Lists"));
}

// Read-only lists and logs are said once each, before the closing lines; the run goes on.
TEST_F(BuildMeshLists, ReadOnlyListsAndLogAreSaidOnceEachBeforeTheClosingLines)
{
    Data_Files({"A.esp"});
    Data_File("A.esp", Body("k", "k.nif"));
    Census("A.esp*2\r\n");
    Npc_List("A", "a<h>k<r>0<A\r\nb<h>k<r>1<B\r\n");
    for (const char* file : {"Vorel_NPC_List.txt", "Vorel OXT Files/NPC Errors.txt"}) Write(file, "old\r\n");
    As_Bound_User bound(root);
    Make_Read_Only(Path("Vorel_NPC_List.txt"));
    Make_Read_Only(Path("Vorel OXT Files/NPC Errors.txt"));
    Make_Read_Only(Path("Vorel OXT Files/Mesh Lists"));
    const std::string mesh_list = "Vorel OXT Files\\Mesh Lists\\A Mesh List.txt";
    // The log's failure is said first, then the merged list's, then each mesh list's at its
    // Creating line. h is not in A.esp, so the run misses a mesh.
    EXPECT_EQ(Run(), "Error! Could not write file: Vorel OXT Files\\NPC Errors.txt\n"
                     "Error! Could not write file: Vorel_NPC_List.txt\n"
                     "Creating text file: " +
                         mesh_list + "\nError! Could not write file: " + mesh_list + "\n\n" + Search("h", "0", "0") +
                         Search("k", "50", "50") + Block_End + Closing_Unwritten + Miss_Line_Only);
    EXPECT_EQ(Merged(), "old\r\n");
    EXPECT_EQ(Errors(), "old\r\n");
    EXPECT_FALSE(Exists("Vorel OXT Files/Mesh Lists/A Mesh List.txt"));
}

TEST_F(BuildMeshLists, ListPathsCutTheNameAndNeverTheFolder)
{
    // A 98-character census name whose 94-character stem still gets its full path.
    const std::string long_name = std::string(94, 'n') + ".esp";
    Data_Files({"A.esp"});
    Data_File("A.esp", Body("h", "h.nif") + Body("k", "k.nif"));
    // These census names have no ".esp". "A" is too short to lose any characters and stays whole,
    // while "Plugin" loses its last four and is listed under "Pl".
    Census("A*1\r\n" + long_name + "*1\r\nPlugin*1\r\n");
    Npc_List("A", "short<h>k<r>0<S\r\n");
    Npc_List(std::string(94, 'n'), "long<h>k<r>0<L\r\n");
    Npc_List("Pl", "plugin<h>k<r>0<P\r\n");
    const std::string console = Run();
    // Only the short name's Creating line is checked; the others are checked through their mesh
    // lists.
    EXPECT_NE(console.find("Creating text file: Vorel OXT Files\\Mesh Lists\\A Mesh List.txt\n"), std::string::npos);
    const std::string tail = "<Data Files\\Meshes\\h.nif>Data Files\\Meshes\\k.nif<r>0<";
    EXPECT_EQ(Mesh_List("A"), "short" + tail + "S\r\n");
    EXPECT_EQ(Mesh_List(std::string(94, 'n')), "long" + tail + "L\r\n");
    EXPECT_EQ(Mesh_List("Pl"), "plugin" + tail + "P\r\n");
}

TEST_F(BuildMeshLists, SlotThatAlreadyCarriesTheMarkIsNotSearched)
{
    // An ID of 99 characters leaves its "<" to the head field, which then reads "<h".
    const std::string id99(99, 'i');
    Data_Files({"A.esp"});
    Data_File("A.esp", Body("k", "k.nif"));
    Census("A.esp*1\r\n");
    Npc_List("A", id99 + "<h>k<r>0<A\r\n");
    // k's search starts at 0% of 2 slots. The head slot that already carries the mark is neither
    // searched nor counted as resolved.
    EXPECT_EQ(Run(), Creating("A") + Search("k", "0", "0") + Block_End + Closing);
    EXPECT_EQ(Mesh_List("A"), id99 + "<h>Data Files\\Meshes\\k.nif<r>0<A\r\n");
}

// A resolved value is the mark, "Data Files\Meshes\" and the "MODL" value: a value of 80
// fills the slot. A longer one would be listed cut, naming some other file: it counts as
// not found, with the error-marker mesh, its log entry and the closing lines of a miss.
TEST_F(BuildMeshLists, MeshPathTooLongForItsSlotCountsAsNotFound)
{
    const std::string fits(80, 'f');
    const std::string too_long(81, 't');
    Data_Files({"A.esp"});
    // The record for h is found, but its 81-character value would make 1 + 18 + 81 = 100
    // characters, one more than the 1 + 18 + 80 = 99 of the value that fits.
    Data_File("A.esp", Body("h", too_long) + Body("k", fits));
    Census("A.esp*1\r\n");
    Npc_List("A", "a<h>k<r>0<A\r\n");
    // The miss still counts as a resolved slot, so k starts at 1/2 = 50%.
    EXPECT_EQ(Run(),
              Creating("A") + Search("h", "0", "0") + Search("k", "50", "50") + Block_End + Closing + Miss_Lines);
    EXPECT_EQ(Mesh_List("A"), "a" + Head_Marker + ">Data Files\\Meshes\\" + fits + "<r>0<A\r\n");
    EXPECT_EQ(Errors(), Entry("head", "h", "A", "a", "A.esp"));
}

TEST_F(BuildMeshLists, MalformedListsEndWithoutHarm)
{
    Data_Files({"A.esp"});
    // After the whole record the file ends with an h and a MODL tag with nothing after it.
    Data_File("A.esp", Body("h", "h.nif") + "h\0MODL"s);
    const std::string long_field(300, 'x');
    const std::vector<std::string> lists = {"",
                                            "\r\n",
                                            "<<<>>>",
                                            "a",
                                            "a<h",
                                            "<>\r\n<>\r\n",
                                            long_field,
                                            long_field + "<" + long_field + ">" + long_field + "\r\n",
                                            "a<>h<r>0<\r\n",
                                            "a<h>h<r>0<N\r\nb<>\r\n"};
    for (const std::string& list : lists) {
        SCOPED_TRACE(list);
        // The counts go far beyond each list, up to the largest int, and one is negative. Each
        // list shape must still let the run reach its closing lines.
        Census("A.esp*4000\r\nA.esp*2147483647\r\nA.esp*-5\r\n");
        Npc_List("A", list);
        const std::string console = Run();
        // Only the text from "Done!" on is checked, since the lines before it vary with each list.
        EXPECT_EQ(console.substr(console.find("Done!")).substr(0, Closing.size()), Closing);
    }
}
