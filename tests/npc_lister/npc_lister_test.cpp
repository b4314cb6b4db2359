// The NPC lister's worker on data files built byte by byte: the record scan and its record
// test, the field windows, empty values and defaults, the female bit, the list paths, the
// census list and the console lines.
#include "npc_lister/npc_lister.h"
#include "tests/support/bound_user.h"
#include "tests/support/console_capture.h"
#include "tests/support/scratch_game.h"
#include "toolkit/file_buffer.h"
#include "toolkit/text_files.h"
#include "toolkit/toolkit.h"
#include "tools/program_run/program_table.h"
#include "tools/tes3/tes3_builder.h"

#include <string>
#include <vector>

using namespace std::string_literals;
using tes3::Le32;
using tes3::Npc_Record;
using tes3::String_Subrecord;
using tes3::Subrecord;

namespace {

// The closing lines of a run that wrote an NPC list. Unlike the mesh lister's, they start with a
// blank line.
const std::string Closing = "\nDone!\n" + Closing_Line("npc-lister") + "\n";
// A run that could write no NPC list does not point to their folder.
const std::string Closing_Unwritten = "\nDone!\nNo NPC list has been written\n";

std::string Missing_Folder(const std::string& folder)
{
    return "Error! Missing folder '" + folder + "': it comes with the mod, install the mod again\n";
}
// Unlike the mesh lister's message, this one has no blank line after it.
const std::string Run_Data_File_Lister_First =
    "Error! 'Vorel OXT Files\\Vorel_Data_File_List.txt' is missing or lists nothing: run data-file-lister first\n";
// The default head, hair and race with the female digit 0, as they sit between an NPC's ID and its
// name in a list line.
const std::string Defaults = "<b_n_dark elf_m_head_01>b_n_dark elf_m_hair_01<Dark Elf>0<";

// Npc_Record builds whole NPCs; this builds one from chosen subrecords, so a case can leave fields
// out or misplace them.
std::string Npc(const std::string& subrecords) { return tes3::Record("NPC_", subrecords); }

// A subrecord of exactly `bytes` bytes that holds no tag the lister searches for.
std::string Filler(int bytes) { return Subrecord("XXXX", std::string(static_cast<size_t>(bytes - 8), 'x')); }

}  // namespace

// Each test writes data files built byte by byte and the data-file list, runs the worker in
// process, and reads back the NPC lists, the census list and the console.
class BuildNPCLists : public Scratch_Game {
protected:
    void SetUp() override
    {
        Scratch_Game::SetUp();
        Enter();
    }
    // Lists the names, each with its line end, under a count line of their number.
    void List(const std::vector<std::string>& names) { Write_Data_File_List(names); }
    std::string Run()
    {
        Console_Capture capture;
        // The worker returns 0 even when the console holds only errors.
        EXPECT_EQ(Build_NPC_Lists(), 0);
        return capture.Text();
    }
    // The NPC list of one data file "A.esp" holding the given bytes after a "TES3" start.
    std::string List_Of(const std::string& records)
    {
        List({"A.esp"});
        Write("Data Files/A.esp", "TES3" + records);
        Run();
        // A missing list reads as "<missing>", never as an empty one.
        return Read("Vorel OXT Files/NPC Lists/A NPC List.txt").value_or("<missing>");
    }
    std::string Census() { return Read("Vorel OXT Files/Vorel_Data_File_Census_List.txt").value_or("<missing>"); }
};

TEST_F(BuildNPCLists, ListsEveryDataFileInListOrderWithItsCensusLine)
{
    List({"Vorel.esp", "Tribunal.esm"});
    // Lines follow the file's record order. Each female digit comes from that record's flags.
    Write("Data Files/Vorel.esp",
          "TES3" + Npc_Record("vorel_ilmeni", "Ilmeni Dren", "Dark Elf", "b_f_head", "b_f_hair", 1) +
              Npc_Record("hrolf", "Hrolf the Tall", "Nord", "b_n_nord_m_head_01", "b_n_nord_m_hair_01", 0));
    Write("Data Files/Tribunal.esm", "TES3" + tes3::Body_Record("b_x", "x.nif", "Nord", 0, 0));
    EXPECT_EQ(Run(), "\nCreating text file: Vorel OXT Files\\NPC Lists\\Vorel NPC List.txt\n"
                     "Adding NPC: Ilmeni Dren\nAdding NPC: Hrolf the Tall\n"
                     "\nCreating text file: Vorel OXT Files\\NPC Lists\\Tribunal NPC List.txt\n" +
                         Closing);
    EXPECT_EQ(Read("Vorel OXT Files/NPC Lists/Vorel NPC List.txt"),
              "vorel_ilmeni<b_f_head>b_f_hair<Dark Elf>1<Ilmeni Dren\r\n"
              "hrolf<b_n_nord_m_head_01>b_n_nord_m_hair_01<Nord>0<Hrolf the Tall\r\n"s);
    EXPECT_EQ(Read("Vorel OXT Files/NPC Lists/Tribunal NPC List.txt"), ""s);
    // A data file with no NPC still gets an empty list and a census line with *0.
    EXPECT_EQ(Census(), "Vorel.esp*2\r\nTribunal.esm*0\r\n");
    EXPECT_EQ(Is_File_Buffer_Free(), 1);
    // The run must leave Search_Pos back at 0.
    EXPECT_EQ(Search_Pos, 0);
}

TEST_F(BuildNPCLists, MissingFieldsTakeTheirDefaults)
{
    const std::string name = String_Subrecord("NAME", "id");
    struct Case {
        const char* what;
        std::string subrecords;
        std::string line;
    };
    // The fields are searched in the order FNAM, RNAM, BNAM, KNAM, FLAG, each from where the last
    // one found left the cursor. A field that is not found takes its default and leaves the cursor
    // where it was, and a missing full name repeats the ID.
    const Case cases[] = {
        {"nothing but the ID", name, "id" + Defaults + "id"},
        {"full name only", name + String_Subrecord("FNAM", "Full"), "id" + Defaults + "Full"},
        {"race only", name + String_Subrecord("RNAM", "Nord"),
         "id<b_n_dark elf_m_head_01>b_n_dark elf_m_hair_01<Nord>0<id"},
        {"head only", name + String_Subrecord("BNAM", "h"), "id<h>b_n_dark elf_m_hair_01<Dark Elf>0<id"},
        {"hair only", name + String_Subrecord("KNAM", "k"), "id<b_n_dark elf_m_head_01>k<Dark Elf>0<id"},
        {"empty values",
         name + String_Subrecord("FNAM", "") + String_Subrecord("RNAM", "") + String_Subrecord("BNAM", "") +
             String_Subrecord("KNAM", ""),
         "id" + Defaults + "id"},
        {"searched in their own order, written in the line's",
         name + String_Subrecord("FNAM", "F") + String_Subrecord("RNAM", "R") + String_Subrecord("BNAM", "B") +
             String_Subrecord("KNAM", "K") + Subrecord("FLAG", Le32(1)),
         "id<B>K<R>1<F"},
        {"out of order: a tag before the cursor is not found",
         name + String_Subrecord("RNAM", "R") + String_Subrecord("FNAM", "F"), "id" + Defaults + "F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(List_Of(Npc(c.subrecords)), c.line + "\r\n");
    }
}

TEST_F(BuildNPCLists, ConsoleNamesTheFullNameOrTheId)
{
    List({"A.esp"});
    // The record without a full name comes last: its "FNAM" search would otherwise find the
    // next record's, within reach.
    Write("Data Files/A.esp", "TES3" + Npc_Record("b", "Bolvyn Venim", "Dark Elf", "h", "k", 0) +
                                  Npc(String_Subrecord("NAME", "nameless_one")));
    EXPECT_EQ(Run(), "\nCreating text file: Vorel OXT Files\\NPC Lists\\A NPC List.txt\n"
                     "Adding NPC: Bolvyn Venim\nAdding NPC: nameless_one\n" +
                         Closing);
}

TEST_F(BuildNPCLists, TagBeginning95BytesAfterTheCursorIsTakenAnd96IsNot)
{
    // "NAME" 03 00 00 00 "i" "d" 00 | filler | tag ...: the cursor rests on the "d", so the
    // tag begins 2 + filler bytes after it. Tags searched before it are missing and leave
    // the cursor on the "d".
    const std::string name = String_Subrecord("NAME", "id");
    struct Case {
        const char* tag;
        std::string value;
        std::string taken;
        std::string missed;
    };
    const Case cases[] = {
        {"FNAM", String_Subrecord("FNAM", "Val"), "id" + Defaults + "Val", "id" + Defaults + "id"},
        {"RNAM", String_Subrecord("RNAM", "Val"), "id<b_n_dark elf_m_head_01>b_n_dark elf_m_hair_01<Val>0<id",
         "id" + Defaults + "id"},
        {"BNAM", String_Subrecord("BNAM", "Val"), "id<Val>b_n_dark elf_m_hair_01<Dark Elf>0<id",
         "id" + Defaults + "id"},
        {"KNAM", String_Subrecord("KNAM", "Val"), "id<b_n_dark elf_m_head_01>Val<Dark Elf>0<id",
         "id" + Defaults + "id"},
        {"FLAG", Subrecord("FLAG", Le32(1)), "id<b_n_dark elf_m_head_01>b_n_dark elf_m_hair_01<Dark Elf>1<id",
         "id" + Defaults + "id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Filler(93) puts the tag 95 bytes past the "d" and it is read. Filler(94) puts it at 96,
        // and every field keeps its default.
        EXPECT_EQ(List_Of(Npc(name + Filler(93) + c.value)), c.taken + "\r\n");
        EXPECT_EQ(List_Of(Npc(name + Filler(94) + c.value)), c.missed + "\r\n");
    }
}

TEST_F(BuildNPCLists, TagOutOfReachLeavesTheCursorWhereItWas)
{
    // The full name lies 96 bytes after the "d" of the ID and is missed; the race, which
    // comes before it in the record, is then found from the ID.
    const std::string race = String_Subrecord("RNAM", "Nord");  // 13 bytes
    // 2 + 13 + 81 puts FNAM 96 bytes past the "d", one too far. RNAM, 2 bytes past it, is still
    // found.
    EXPECT_EQ(List_Of(Npc(String_Subrecord("NAME", "id") + race + Filler(81) + String_Subrecord("FNAM", "Far"))),
              "id<b_n_dark elf_m_head_01>b_n_dark elf_m_hair_01<Nord>0<id\r\n");
}

TEST_F(BuildNPCLists, EmptyValueMovesTheCursorJustAfterItsTag)
{
    // "FNAM" 01 00 00 00 00: the cursor moves to the first size byte, so a race tag that
    // begins 95 bytes after it is taken though it lies 100 bytes after the ID's "d".
    const std::string start = String_Subrecord("NAME", "id") + String_Subrecord("FNAM", "");
    // From the first size byte, the 4 size bytes, the 1 value byte and 90 filler bytes put RNAM 95
    // bytes on, so it is read. With 91 filler bytes it is 96 bytes on, and the race stays Dark
    // Elf.
    EXPECT_EQ(List_Of(Npc(start + Filler(90) + String_Subrecord("RNAM", "Nord"))),
              "id<b_n_dark elf_m_head_01>b_n_dark elf_m_hair_01<Nord>0<id\r\n");
    EXPECT_EQ(List_Of(Npc(start + Filler(91) + String_Subrecord("RNAM", "Nord"))), "id" + Defaults + "id\r\n");
}

TEST_F(BuildNPCLists, FemaleFlagIsBitZeroOfTheFirstDataByte)
{
    // Only bit 0 of the lowest byte decides. 0xFFFFFF01 gives 1, while 0x0100, whose set bit lies
    // in the next byte, gives 0.
    const std::pair<std::uint32_t, char> cases[] = {{0x01, '1'}, {0x03, '1'}, {0xFF, '1'}, {0xFFFFFF01, '1'},
                                                    {0x00, '0'}, {0x02, '0'}, {0xFE, '0'}, {0x0100, '0'}};
    for (const auto& [flags, digit] : cases) {
        SCOPED_TRACE(flags);
        EXPECT_EQ(List_Of(Npc_Record("id", "N", "Nord", "h", "k", flags)), "id<h>k<Nord>"s + digit + "<N\r\n");
    }
}

TEST_F(BuildNPCLists, FlagTagAtTheEndOfTheFileGivesMale)
{
    const std::string record = Npc(String_Subrecord("NAME", "id") + String_Subrecord("FNAM", "N"));
    // The file ends after the tag alone, after one size byte, or after all four size bytes. In
    // each case there is no data byte in the file, and the flag reads as male.
    for (const std::string& end : {"FLAG"s, "FLAG\x04"s, "FLAG\x04\0\0\0"s}) {
        SCOPED_TRACE(end.size());
        EXPECT_EQ(List_Of(record + end), "id" + Defaults + "N\r\n");
    }
    // One data byte after the four size bytes is enough for the female digit.
    EXPECT_EQ(List_Of(record + "FLAG\x04\0\0\0\x01"s),
              "id<b_n_dark elf_m_head_01>b_n_dark elf_m_hair_01<Dark Elf>1<N\r\n");
}

TEST_F(BuildNPCLists, CandidatesThatFailTheRecordTestGiveNoLine)
{
    const std::string good = Npc_Record("good", "Good", "Nord", "h", "k", 0);
    const std::string name = String_Subrecord("NAME", "bad");
    struct Case {
        const char* what;
        std::string bytes;
    };
    // A record is accepted only if its NAME tag begins exactly 16 bytes after the NPC_ tag (4 tag,
    // 4 size and 8 more bytes) and its fourth size byte is 0. Each bad candidate is tried before
    // and after a good record, which must still give the only line.
    const Case cases[] = {
        {"NAME 17 bytes after the tag", "NPC_"s + Le32(40) + std::string(9, '\0') + name},
        {"fourth size byte not 0", "NPC_\x28\0\0\x01"s + std::string(8, '\0') + name},
        {"no NAME at all", "NPC_"s + Le32(40) + std::string(8, '\0') + "NAMx"},
        {"tag cut by the end of the file", "NPC"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(List_Of(c.bytes + good), "good<h>k<Nord>0<Good\r\n");
        EXPECT_EQ(Census(), "A.esp*1\r\n");
        EXPECT_EQ(List_Of(good + c.bytes), "good<h>k<Nord>0<Good\r\n");
    }
}

TEST_F(BuildNPCLists, ScanGoesOnOneByteAfterAFailedCandidate)
{
    const std::string good = Npc_Record("good", "Good", "Nord", "h", "k", 0);
    // The record begins one byte after the failed tag's end: found.
    EXPECT_EQ(List_Of("NPC_y" + good), "good<h>k<Nord>0<Good\r\n");
    // It begins right at that end: the next search starts one byte later and passes it over.
    EXPECT_EQ(List_Of("NPC_" + good), "");
}

TEST_F(BuildNPCLists, RecordAtTheVeryStartOfTheFileIsNotFound)
{
    List({"A.esp"});
    // With no "TES3" ahead, the first record's tag sits at byte 0 and is passed over; only the
    // second is found.
    Write("Data Files/A.esp",
          Npc_Record("first", "First", "Nord", "h", "k", 0) + Npc_Record("second", "Second", "Nord", "h", "k", 0));
    Run();
    EXPECT_EQ(Read("Vorel OXT Files/NPC Lists/A NPC List.txt"), "second<h>k<Nord>0<Second\r\n"s);
}

TEST_F(BuildNPCLists, EmptyIdIsListedEmptyAndTheFieldsAreSearchedAfterItsTag)
{
    EXPECT_EQ(List_Of(Npc(String_Subrecord("NAME", "") + String_Subrecord("FNAM", "Nameless") +
                          String_Subrecord("RNAM", "Nord"))),
              "<b_n_dark elf_m_head_01>b_n_dark elf_m_hair_01<Nord>0<Nameless\r\n");
    // With no other field every default applies, and the empty ID leaves the line's first and last
    // fields empty.
    EXPECT_EQ(List_Of(Npc(String_Subrecord("NAME", ""))), Defaults + "\r\n");
}

TEST_F(BuildNPCLists, SearchesAreNotBoundedByTheRecord)
{
    // The first record has no hair: its hair search finds the next record's "KNAM" within
    // reach and the scan goes on after it, past the second record's own tag.
    const std::string first = Npc(String_Subrecord("NAME", "a") + String_Subrecord("FNAM", "A") +
                                  String_Subrecord("RNAM", "R") + String_Subrecord("BNAM", "h"));
    const std::string second = Npc(String_Subrecord("NAME", "b") + String_Subrecord("KNAM", "k2"));
    EXPECT_EQ(List_Of(first + second), "a<h>k2<R>0<A\r\n");
}

TEST_F(BuildNPCLists, SameIdTwiceGivesTwoLines)
{
    const std::string npc = Npc_Record("twin", "Twin", "Nord", "h", "k", 0);
    EXPECT_EQ(List_Of(npc + npc), "twin<h>k<Nord>0<Twin\r\ntwin<h>k<Nord>0<Twin\r\n");
    // Duplicate IDs are not merged, and the census counts both.
    EXPECT_EQ(Census(), "A.esp*2\r\n");
}

TEST_F(BuildNPCLists, LongValuesAreCutAt99Characters)
{
    const std::string full(150, 'f');
    const std::string id(120, 'i');
    // Both the ID and the full name keep their first 99 characters, and the race after them is
    // still found.
    EXPECT_EQ(
        List_Of(Npc(String_Subrecord("NAME", id) + String_Subrecord("FNAM", full) + String_Subrecord("RNAM", "Nord"))),
        id.substr(0, 99) + "<b_n_dark elf_m_head_01>b_n_dark elf_m_hair_01<Nord>0<" + full.substr(0, 99) + "\r\n");
}

TEST_F(BuildNPCLists, CutOffRecordsNeverReadOutsideTheFile)
{
    const std::string whole = Npc_Record("cut", "Cut Off", "Nord", "h", "k", 1) + Npc(String_Subrecord("NAME", "z"));
    // Every prefix of the two records is tried, from empty to whole. Whatever lines a cut leaves,
    // the census count must equal their number.
    for (size_t length = 0; length <= whole.size(); ++length) {
        SCOPED_TRACE(length);
        const std::string list = List_Of(whole.substr(0, length));
        size_t lines = 0;
        for (size_t at = list.find("\r\n"); at != std::string::npos; at = list.find("\r\n", at + 2)) ++lines;
        EXPECT_EQ(Census(), "A.esp*" + std::to_string(lines) + "\r\n");
    }
    // Whole, the bytes give both lines. z has only its ID, so every default applies and its name
    // repeats the ID.
    EXPECT_EQ(List_Of(whole), "cut<h>k<Nord>1<Cut Off\r\nz" + Defaults + "z\r\n");
}

TEST_F(BuildNPCLists, ListPathCutsTheNameAndNeverTheFolder)
{
    struct Case {
        std::string name;
        std::string list;  // below the game root
    };
    // A name of four characters or more loses its last four, whatever they are: "Plugin" is listed
    // as "Pl" and "Abcd" gets an empty stem. Shorter names are kept whole.
    const Case cases[] = {
        {"Morrowind.esm", "Vorel OXT Files/NPC Lists/Morrowind NPC List.txt"},
        {"Plugin", "Vorel OXT Files/NPC Lists/Pl NPC List.txt"},
        {"Abcd", "Vorel OXT Files/NPC Lists/ NPC List.txt"},
        {"Ab", "Vorel OXT Files/NPC Lists/Ab NPC List.txt"},
        {"A", "Vorel OXT Files/NPC Lists/A NPC List.txt"},
        {std::string(94, 'n') + ".esp", "Vorel OXT Files/NPC Lists/" + std::string(94, 'n') + " NPC List.txt"},
    };
    std::vector<std::string> names;
    for (const Case& c : cases) {
        names.push_back(c.name);
        // Each ID carries the first two characters of its data file's name, so every list shows
        // which data file it came from.
        Write("Data Files/" + c.name, "TES3" + Npc_Record("id_" + c.name.substr(0, 2), "N", "Nord", "h", "k", 0));
    }
    List(names);
    const std::string console = Run();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Read(c.list), "id_" + c.name.substr(0, 2) + "<h>k<Nord>0<N\r\n");
        std::string shown = c.list;
        // The console shows the path with backslashes.
        for (char& ch : shown)
            if (ch == '/') ch = '\\';
        EXPECT_NE(console.find("\nCreating text file: " + shown + "\nAdding NPC: N\n"), std::string::npos);
    }
}

TEST_F(BuildNPCLists, EmptyNameLoadsNothingAndStillHasItsCensusLine)
{
    // Two names: an empty first line, then B.esp.
    Write("Vorel OXT Files/Vorel_Data_File_List.txt", "2\r\n\r\nB.esp\r\n");
    Write("Data Files/B.esp", "TES3" + Npc_Record("b", "B", "Nord", "h", "k", 0));
    EXPECT_EQ(Run(), "\nError! Not a file name in 'Data Files', not read: \n"
                     "\nCreating text file: Vorel OXT Files\\NPC Lists\\B NPC List.txt\nAdding NPC: B\n" +
                         Closing);
    // The empty name still gets a census line, "*0".
    EXPECT_EQ(Census(), "*0\r\nB.esp*1\r\n");
}

TEST_F(BuildNPCLists, NamesDecideNotTheCountLine)
{
    // The count line says 5, but only A.esp and B.esp end with a line end. C.esp, last and with no
    // line end, is not read.
    Write("Vorel OXT Files/Vorel_Data_File_List.txt", "5\r\nA.esp\r\nB.esp\r\nC.esp");
    EXPECT_EQ(Run(), "\nCreating text file: Vorel OXT Files\\NPC Lists\\A NPC List.txt\n"
                     "Error! Could not find data file: Data Files\\A.esp\n"
                     "\nCreating text file: Vorel OXT Files\\NPC Lists\\B NPC List.txt\n"
                     "Error! Could not find data file: Data Files\\B.esp\n" +
                         Closing);
    EXPECT_EQ(Census(), "A.esp*0\r\nB.esp*0\r\n");
    EXPECT_FALSE(Exists("Vorel OXT Files/NPC Lists/C NPC List.txt"));
    EXPECT_FALSE(Exists("Data Files/C.esp"));
    EXPECT_FALSE(Exists("Data Files/A.esp"));  // a missing data file reads as empty and is not created
}

TEST_F(BuildNPCLists, MissingOrEmptyDataFileListListsNothing)
{
    // An earlier census list, which the run empties even though it lists nothing.
    Write("Vorel OXT Files/Vorel_Data_File_Census_List.txt", "Old.esp*3\r\n");
    EXPECT_EQ(Run(), Run_Data_File_Lister_First + Closing_Unwritten);
    EXPECT_EQ(Census(), "");
    // The missing data-file list is left behind empty by its read.
    EXPECT_EQ(Read("Vorel OXT Files/Vorel_Data_File_List.txt"), ""s);
    Write("Vorel OXT Files/Vorel_Data_File_List.txt", "0\r\n");
    EXPECT_EQ(Run(), Run_Data_File_Lister_First + Closing_Unwritten);
}

TEST_F(BuildNPCLists, MissingFoldersLoseTheFilesButNotTheRunAndAreSaid)
{
    List({"A.esp"});
    Write("Data Files/A.esp", "TES3" + Npc_Record("a", "Alvor", "Nord", "h", "k", 0));
    Remove("Vorel OXT Files/NPC Lists");
    const std::string npc_list = "Vorel OXT Files\\NPC Lists\\A NPC List.txt";
    // The folder is said once, at the start. The list's write fails after its Creating line, yet
    // the NPC is still added and counted in the census.
    EXPECT_EQ(Run(), Missing_Folder("Vorel OXT Files\\NPC Lists") + "\nCreating text file: " + npc_list +
                         "\nError! Could not write file: " + npc_list + "\nAdding NPC: Alvor\n" + Closing_Unwritten);
    EXPECT_EQ(Census(), "A.esp*1\r\n");
    // The folder that holds the lists' folder is said alone.
    Remove("Vorel OXT Files");
    Forget_Unwritten_Files();
    // With the top folder gone, the census list cannot be written either. Its failure is said
    // before the data-file list is found missing.
    EXPECT_EQ(Run(), Missing_Folder("Vorel OXT Files") +
                         "Error! Could not write file: Vorel OXT Files\\Vorel_Data_File_Census_List.txt\n" +
                         Run_Data_File_Lister_First + Closing_Unwritten);
}

// Read-only lists are said once each, before the closing lines; the run goes on.
TEST_F(BuildNPCLists, ReadOnlyListsAreSaidOnceEach)
{
    List({"A.esp", "B.esp"});
    Write("Data Files/A.esp", "TES3" + Npc_Record("a", "Alvor", "Nord", "h", "k", 0));
    Write("Data Files/B.esp", "TES3" + Npc_Record("b", "Bera", "Nord", "h", "k", 1));
    Write("Vorel OXT Files/NPC Lists/A NPC List.txt", "old\r\n");
    Write("Vorel OXT Files/Vorel_Data_File_Census_List.txt", "old census\r\n");
    As_Bound_User bound(root);
    Make_Read_Only(Path("Vorel OXT Files/NPC Lists/A NPC List.txt"));
    Make_Read_Only(Path("Vorel OXT Files/Vorel_Data_File_Census_List.txt"));
    const std::string a_list = "Vorel OXT Files\\NPC Lists\\A NPC List.txt";
    // The census list's failure is said at the start, before any data file. A's list fails at its
    // Creating line, while B's is written, so the run ends with the usual closing lines.
    EXPECT_EQ(Run(), "Error! Could not write file: Vorel OXT Files\\Vorel_Data_File_Census_List.txt\n"
                     "\nCreating text file: " +
                         a_list + "\nError! Could not write file: " + a_list +
                         "\nAdding NPC: Alvor\n\nCreating text file: Vorel OXT Files\\NPC Lists\\B NPC List.txt\n"
                         "Adding NPC: Bera\n" +
                         Closing);
    // Read-only files keep their earlier text.
    EXPECT_EQ(Read("Vorel OXT Files/NPC Lists/A NPC List.txt"), "old\r\n");
    EXPECT_EQ(Read("Vorel OXT Files/NPC Lists/B NPC List.txt"), "b<h>k<Nord>1<Bera\r\n"s);
    EXPECT_EQ(Census(), "old census\r\n");
}

TEST_F(BuildNPCLists, SecondRunRewritesTheSameFiles)
{
    // A first run goes through List_Of, then a second with the same inputs. Both lists must come
    // out byte for byte the same.
    const std::string list = List_Of(Npc_Record("a", "Alvor", "Nord", "h", "k", 0));
    const std::string census = Census();
    Run();
    EXPECT_EQ(Read("Vorel OXT Files/NPC Lists/A NPC List.txt"), list);
    EXPECT_EQ(Census(), census);
    EXPECT_EQ(census, "A.esp*1\r\n");
}
