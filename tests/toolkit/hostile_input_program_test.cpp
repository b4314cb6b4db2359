// A stranger's save, plugin or hand-edited list run through every program, natively and as
// Windows .exe files under Wine, in a game folder three folders deep among the player's own
// files: nothing but the game's own output files changes, and no open waits.
#include "tests/partner_monitor/game_side.h"
#include "tests/partner_monitor/partner_game.h"
#include "tests/support/program_harness.h"
#include "tools/tes3/tes3_builder.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace std::string_literals;
using tes3::Body_Record;
using tes3::Npc_Record;
namespace fs = std::filesystem;

namespace {

const std::string Marker = "Data Files\\Meshes\\Vorel\\Vorel_Error_Marker.nif";
const std::string Block_End = "======================================";
const std::string Copy_Log_Line = "See 'Vorel OXT Files\\Copy Errors.txt' for details\n";
const char* const Part_Words[11] = {"neck",     "chest", "groin", "hands", "wrist",   "forearm",
                                    "upperarm", "foot",  "ankle", "knee",  "upperleg"};
const char* const Log_Part_Words[11] = {"Neck",     "Chest", "Groin", "Hands", "Wrist",   "Forearm",
                                        "Upperarm", "Foot",  "Ankle", "Knee",  "Upperleg"};

std::string Refused(const std::string& name)
{
    return "Error! Not a file name in 'Data Files', not read: " + name + "\n";
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

std::string File_Bytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// A data file: its header, then the records.
std::string Plugin(const std::string& records) { return tes3::Header_Record(nullptr, 0) + records; }

// A data file that the player keeps under a name a hostile entry aims at: a program that read it
// would list its NPC, whose name shows wherever it went.
const std::string Stolen_Data_File = Plugin(Npc_Record("stolen", "Stolen Person", "Nord", "good_head", "good_hair", 0));
// An NPC list of the player's, where a list name that climbed would find it: another NPC, so
// that a list written over it shows too.
const std::string Players_NPC_List = "listed<good_head>good_hair<Nord>0<Listed Person\r\n";

// The body parts of the good master: head, hair and the eleven male Nord parts, each
// "MODL" "good\<word>.nif", whose mesh holds "good <word>".
std::string Good_Body_Parts()
{
    std::string records = Body_Record("good_head", "good\\head.nif", "Nord", 0, 0) +
                          Body_Record("good_hair", "good\\hair.nif", "Nord", 1, 0);
    for (int part = 2; part <= 12; ++part)
        records +=
            Body_Record("good_"s + Part_Words[part - 2], "good\\"s + Part_Words[part - 2] + ".nif", "Nord", part, 0);
    return records;
}

// A race-list row: race "*", then each source followed by "*", CR LF.
std::string Race_Row(const std::string& race, const std::vector<std::string>& sources)
{
    std::string row = race + "*";
    for (const std::string& source : sources) row += source + "*";
    return row + "\r\n";
}

// A file tree: each path below its top ("/" after a folder's), with a file's bytes or what
// stands there instead. A FIFO is never opened, a link never followed.
using Tree = std::map<std::string, std::string>;

std::string Entry_Of(const fs::directory_entry& entry)
{
    const fs::file_status status = entry.symlink_status();
    if (fs::is_symlink(status)) return "<link to " + fs::read_symlink(entry.path()).string() + ">";
    if (fs::is_regular_file(status)) return File_Bytes(entry.path());
    if (fs::is_directory(status)) return "<folder>";
    return "<neither file nor folder>";
}

// What changed from before to after, one path a line; empty when nothing did.
std::string Changes(const Tree& before, const Tree& after)
{
    std::string changes;
    for (const auto& [path, bytes] : before) {
        const auto now = after.find(path);
        if (now == after.end())
            changes += "removed: " + path + "\n";
        else if (now->second != bytes)
            changes += "changed: " + path + "\n";
    }
    for (const auto& [path, bytes] : after)
        if (before.count(path) == 0) changes += "added: " + path + "\n";
    return changes;
}

}  // namespace

// The game folder is <scratch>/a/b/c/game, so that a name climbing one, two, three or four
// folders up still lands inside the scratch folder, where the test sees it.
class HostileInputProgram : public Partner_Game {
protected:
    void SetUp() override
    {
        Partner_Game::SetUp();
        scratch = root;
        const std::string game = scratch + "/a/b/c/game";
        fs::create_directories(game);
        for (const char* folder : {"Saves", "Data Files", "Vorel OXT Files"})
            fs::rename(Path(folder), game + "/" + folder);
        root = game;
        for (bool female : {false, true})
            for (int slot = 0; slot < 13; ++slot) {
                own_outputs.insert(Set_Path(female, slot));
                own_outputs.insert(Set_Path(female, slot) + ".Vorel_Temp");
            }
        for (const char* list : {"Vorel_NPC_List.txt", "Vorel_MRace_List.txt", "Vorel_FRace_List.txt"}) {
            own_outputs.insert(list);
            own_outputs.insert(list + ".Vorel_Temp"s);
        }
        // The partner monitor's exchange with the game side.
        own_outputs.insert("Data Files/MWSE/Vorel_Partner.bin");
        own_outputs.insert("Data Files/MWSE/Vorel_Partner_Name.bin");
        Place_Players_Own_Files();
    }
    void TearDown() override
    {
        root = scratch;
        Partner_Game::TearDown();
    }

    // Writes a file below the scratch folder, making its folders.
    void Write_Outside(const std::string& relative_path, const std::string& bytes) const
    {
        const fs::path path = fs::path(scratch) / relative_path;
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(tes3::Write_File(path.string(), bytes)) << relative_path;
    }

    // Files of the player's own at every level from the scratch folder down to the game folder,
    // and where the lists of a name that climbed would land. From "Data Files", "..\..\..\x.esp"
    // reads "a/b/x.esp" and its NPC list is "a/b/c/x NPC List.txt"; "..\..\Data Files\y.esp"
    // reads "a/b/c/Data Files/y.esp" and its lists land in the game's own "Data Files"; the mesh
    // "..\..\..\outside.nif" is "a/b/c/outside.nif".
    void Place_Players_Own_Files() const
    {
        for (const char* level : {"", "a/", "a/b/", "a/b/c/", "a/b/c/game/"}) {
            Write_Outside(level + "secret.txt"s, "secret of the player's, in '"s + level + "'");
            Write_Outside(level + "outside.nif"s, "not a mesh of the game's, in '"s + level + "'");
            Write_Outside(level + "x.esp"s, Stolen_Data_File);
            for (const char* list : {"x NPC List.txt", "x Mesh List.txt"}) {
                Write_Outside(level + std::string(list), Players_NPC_List);
                Write_Outside(level + std::string(list) + ".Vorel_Temp", "the player's own, not a leftover");
            }
        }
        Write_Outside("a/b/c/Data Files/y.esp", Stolen_Data_File);
        Write_Outside("a/b/c/Saves/z.esp", Stolen_Data_File);
        for (const char* folder : {"Data Files/y", "Saves/z"})
            for (const char* list : {" NPC List.txt", " Mesh List.txt"}) {
                Write(folder + std::string(list), Players_NPC_List);
                Write(folder + std::string(list) + ".Vorel_Temp", "the player's own, not a leftover");
            }
        // Natively plain files that a program could read; under Wine, devices.
        for (const char* device : {"CON.esp", "NUL", "COM1.esm", "PRN.esp"})
            Write("Data Files/"s + device, Stolen_Data_File);
    }

    // The whole scratch tree but the game's own output files: its lists and logs, the mesh set
    // and the partner exchange.
    Tree Outside_Outputs() const
    {
        Tree tree;
        for (const auto& entry : fs::recursive_directory_iterator(scratch)) {
            const std::string in_game = fs::relative(entry.path(), root).generic_string();
            const bool below_game = in_game.rfind("..", 0) != 0;
            if (below_game && (in_game.rfind("Vorel OXT Files", 0) == 0 || own_outputs.count(in_game) != 0)) continue;
            tree[fs::relative(entry.path(), scratch).generic_string()] = Entry_Of(entry);
        }
        return tree;
    }

    // Runs a one-shot program to its closing line; whatever it did, nothing outside the game's
    // own output files has changed.
    std::string Run(const std::string& program, const std::string& closing_line) const
    {
        const Tree before = Outside_Outputs();
        const std::string console = Run_Program(program, root, closing_line);
        EXPECT_EQ(Changes(before, Outside_Outputs()), "") << program;
        EXPECT_EQ(Count(console, "<<timed out>>"), 0u) << program << " never reached " << closing_line;
        return console;
    }

    // Starts the partner monitor, makes one request for id as the game side does, and returns
    // the console once the request has been served.
    std::string Ask_Monitor(const std::string& id) const
    {
        const Tree before = Outside_Outputs();
        Program_Process process;
        EXPECT_TRUE(Start_Program(process, "partner-monitor", root));
        EXPECT_TRUE(Wait_For_Console(process, "Monitoring Morrowind...\n", Program_Timeout()));
        Game_Side_Request(root, '>', id);
        EXPECT_TRUE(Game_Side_Wait_For_Answered(root, Program_Timeout())) << "no answer to " << id;
        EXPECT_TRUE(Wait_For_Console(process, Monitoring_Lines, Program_Timeout())) << process.console;
        Stop_Program(process);
        EXPECT_EQ(Changes(before, Outside_Outputs()), "") << "partner-monitor";
        return process.console;
    }

    // Every file and folder in "Vorel OXT Files".
    std::set<std::string> Oxt_Files() const
    {
        std::set<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(Path("Vorel OXT Files")))
            files.insert(fs::relative(entry.path(), Path("Vorel OXT Files")).generic_string());
        return files;
    }

    std::string scratch;                // the temporary folder that holds the game folder, a/b/c/game
    std::set<std::string> own_outputs;  // the game's own output files, below the game root
};

namespace {

// A data-file name as a save's "MAST" gives it.
struct Save_Name {
    const char* what;
    const char* name;
    const char* lists;  // what its lists are named after; nullptr: refused, it has none
    const char* npc;    // the full name of its one NPC; nullptr: none, the data file is missing
};

// In load order, as the save names them: the good master first, so that it is listed last and
// every lookup passes over all the others before it finds a body part.
const Save_Name Save_Names[] = {
    {"the good master", "Good.esm", "Good", "Good Person"},
    {"a short name", "ab", "ab", "Short Name"},
    {"a short name the player lacks", "x.e", "x.e", nullptr},
    {"three folders up", "..\\..\\..\\x.esp", nullptr, nullptr},
    {"up, with '/'", "../x.esp", nullptr, nullptr},
    {"its lists would land in 'Data Files'", "..\\..\\Data Files\\y.esp", nullptr, nullptr},
    {"its lists would land in 'Saves'", "..\\..\\Saves\\z.esp", nullptr, nullptr},
    {"a drive", "C:\\x.esp", nullptr, nullptr},
    {"the console", "CON.esp", nullptr, nullptr},
    {"the null device", "NUL", nullptr, nullptr},
    {"a serial port", "COM1.esm", nullptr, nullptr},
    {"the printer", "PRN.esp", nullptr, nullptr},
    {"this folder", ".", nullptr, nullptr},
    {"the folder above", "..", nullptr, nullptr},
    {"dots and spaces", ". .", nullptr, nullptr},
    {"a device in lower case with a space", "prn .esp", nullptr, nullptr},
    {"a serial port numbered in superscript", "COM\xB9.esp", nullptr, nullptr},
    {"a serial port numbered in superscript, UTF-8", "lpt\xC2\xB3", nullptr, nullptr},
    {"the console's output", "CONOUT$.esm", nullptr, nullptr},
    {"a control character", "tab\tname.esp", nullptr, nullptr},
};

bool Is_Refused(const Save_Name& entry) { return entry.lists == nullptr; }

std::string Missing_Data_File(const std::string& name)
{
    return "Error! Could not find data file: Data Files\\" + name + "\n";
}

// The NPC line of an NPC of the good master's head and hair, as the NPC lister writes it and,
// resolved, as the mesh lister does.
std::string Good_NPC_Line(const std::string& id, const std::string& name)
{
    return NPC_Line(id, "good_head", "good_hair", "Nord", "0", name);
}
std::string Good_Mesh_Line(const std::string& id, const std::string& name)
{
    return NPC_Line(id, "Data Files\\Meshes\\good\\head.nif", "Data Files\\Meshes\\good\\hair.nif", "Nord", "0", name);
}

}  // namespace

// A save that names data files outside "Data Files", devices, "." and "..", beside a good
// master and two short names. Each program says each refused name once a run, reads, writes
// and removes nothing for it, and gives the others their lists as ever; the short names keep
// their lists in their folders.
TEST_F(HostileInputProgram, DataFileNamesThatLeaveDataFilesAreRefusedByEveryProgram)
{
    std::vector<std::string> masters;
    for (const Save_Name& entry : Save_Names) masters.push_back(entry.name);
    Write("Saves/Vorel.ess", tes3::Header_Record(masters.data(), static_cast<int>(masters.size())) +
                                 Npc_Record("player", "Me", "Nord", "good_head", "good_hair", 0));
    Write("Data Files/Good.esm",
          Plugin(Good_Body_Parts() + Npc_Record("good_npc", "Good Person", "Nord", "good_head", "good_hair", 0)));
    Write("Data Files/ab", Plugin(Npc_Record("ab_npc", "Short Name", "Nord", "good_head", "good_hair", 0)));
    fs::create_directories(Path("Data Files/Meshes/good"));
    for (const char* word : {"head", "hair"}) Write("Data Files/Meshes/good/"s + word + ".nif", "good "s + word);
    for (const char* word : Part_Words) Write("Data Files/Meshes/good/"s + word + ".nif", "good "s + word);
    Write("Data Files/Meshes/Vorel/Vorel_No_UTA_Reg.NIF", "nord groin");

    // The data-file lister lists every name as the save gives it, and says each refused one
    // right after it. The list is latest-loaded first.
    std::string lister;
    for (const Save_Name& entry : Save_Names)
        lister += "Adding Data File: "s + entry.name + "\n" + (Is_Refused(entry) ? Refused(entry.name) : "");
    const std::string lister_closing = Closing_Line("data-file-lister");
    EXPECT_EQ(Run("data-file-lister", lister_closing), lister + "\nDone!\n" + lister_closing + "\n");
    std::string list = std::to_string(masters.size()) + "\r\n";
    for (auto name = masters.rbegin(); name != masters.rend(); ++name) list += *name + "\r\n";
    EXPECT_EQ(Read("Vorel OXT Files/Vorel_Data_File_List.txt"), list);

    // The NPC lister: at a refused name's turn an empty line and the refusal, no list, a
    // census count of 0.
    std::string npc_console;
    std::string census;
    // What a walk through the data-file list says: each refused name, then the missing one.
    std::string passing;
    for (auto entry = std::rbegin(Save_Names); entry != std::rend(Save_Names); ++entry) {
        const std::string name = entry->name;
        census += name + (entry->npc != nullptr ? "*1\r\n" : "*0\r\n");
        if (Is_Refused(*entry)) {
            npc_console += "\n" + Refused(name);
            passing += Refused(name);
            continue;
        }
        npc_console += "\nCreating text file: Vorel OXT Files\\NPC Lists\\"s + entry->lists + " NPC List.txt\n";
        npc_console += entry->npc != nullptr ? "Adding NPC: "s + entry->npc + "\n" : Missing_Data_File(name);
        if (entry->npc == nullptr) passing += Missing_Data_File(name);
    }
    const std::string npc_closing = Closing_Line("npc-lister");
    EXPECT_EQ(Run("npc-lister", npc_closing), npc_console + "\nDone!\n" + npc_closing + "\n");
    EXPECT_EQ(Read("Vorel OXT Files/Vorel_Data_File_Census_List.txt"), census);
    EXPECT_EQ(Read("Vorel OXT Files/NPC Lists/Good NPC List.txt"), Good_NPC_Line("good_npc", "Good Person"));
    EXPECT_EQ(Read("Vorel OXT Files/NPC Lists/ab NPC List.txt"), Good_NPC_Line("ab_npc", "Short Name"));
    EXPECT_EQ(Read("Vorel OXT Files/NPC Lists/x.e NPC List.txt"), ""s);

    // The other listers and player appearance say each refused name, and the missing one, once a
    // run; to the mesh lister a refused census line is a data file without NPCs.
    const std::string mesh = Run("mesh-lister", Closing_Line("mesh-lister"));
    const std::string race = Run("race-lister", Closing_Line("race-lister"));
    const std::string player_closing = "Vorel male player meshes have been changed to this appearance & race";
    const std::string player = Run("player-appearance", player_closing);
    for (const Save_Name& entry : Save_Names) {
        SCOPED_TRACE(entry.what);
        const std::string said = Is_Refused(entry) ? Refused(entry.name) : Missing_Data_File(entry.name);
        const size_t times = Is_Refused(entry) || entry.npc == nullptr ? 1 : 0;
        EXPECT_EQ(Count(mesh, said), times) << mesh;
        EXPECT_EQ(Count(race, said), times) << race;
        EXPECT_EQ(Count(player, said), times) << player;
        if (!Is_Refused(entry)) continue;
        EXPECT_NE(mesh.find(Refused(entry.name) + "No NPC's in data file: " + entry.name + "\n\n" + Block_End),
                  std::string::npos)
            << mesh;
    }
    EXPECT_EQ(Read("Vorel OXT Files/Mesh Lists/Good Mesh List.txt"), Good_Mesh_Line("good_npc", "Good Person"));
    EXPECT_EQ(Read("Vorel OXT Files/Mesh Lists/ab Mesh List.txt"), Good_Mesh_Line("ab_npc", "Short Name"));
    EXPECT_EQ(Read("Vorel_NPC_List.txt"),
              Good_Mesh_Line("ab_npc", "Short Name") + Good_Mesh_Line("good_npc", "Good Person"));
    EXPECT_EQ(Read("Vorel OXT Files/NPC Errors.txt"), ""s);

    std::vector<std::string> nord;
    for (const char* word : Part_Words) nord.push_back("Data Files\\Meshes\\good\\"s + word + ".nif");
    nord[2] = "Data Files\\Meshes\\Vorel\\Vorel_No_UTA_Reg.NIF";
    EXPECT_EQ(Read("Vorel_MRace_List.txt"), Race_Row("Nord", nord));
    EXPECT_EQ(Read("Vorel_FRace_List.txt"), ""s);
    EXPECT_EQ(Read("Vorel OXT Files/Race Errors.txt"), ""s);

    // Player appearance meets every name on its way to the good master, at its head's lookup.
    EXPECT_EQ(player, "Player is a male Nord\n\nPlayer's head BP name is: good_head\n" + passing +
                          "Found head BP in file: Good.esm\nUses mesh: Data Files\\Meshes\\good\\head.nif\n\n"
                          "Player's hair BP name is: good_hair\nFound hair BP in file: Good.esm\n"
                          "Uses mesh: Data Files\\Meshes\\good\\hair.nif\n\nDone!\n" +
                          player_closing + "\n");
    std::vector<std::string> male = {"good head", "good hair"};
    for (const char* word : Part_Words) male.push_back("good "s + word);
    male[4] = "nord groin";
    EXPECT_EQ(Set_Contents(false), male);
    EXPECT_EQ(Set_Contents(true), Untouched_Set());
    EXPECT_EQ(Oxt_Files(), (std::set<std::string>{"Copy Errors.txt", "Mesh Lists", "Mesh Lists/Good Mesh List.txt",
                                                  "Mesh Lists/ab Mesh List.txt", "NPC Errors.txt", "NPC Lists",
                                                  "NPC Lists/Good NPC List.txt", "NPC Lists/ab NPC List.txt",
                                                  "NPC Lists/x.e NPC List.txt", "Race Errors.txt",
                                                  "Vorel_Data_File_Census_List.txt", "Vorel_Data_File_List.txt"}));
}

namespace {

// A census line of a hand-edited census list whose name is refused, with NPCs counted.
struct Refused_Census_Line {
    const char* what;
    const char* name;
    int count;
};

const Refused_Census_Line Refused_Census_Lines[] = {
    {"a device", "CON.esp", 2},
    {"an empty name", "", 4},
    {"three folders up", "..\\..\\..\\x.esp", 3},
};

}  // namespace

// A census line is text that anyone may edit. A refused name with NPCs counted gets no lists:
// the mesh lister never reads the NPC list that its name would lead to (a list of the player's,
// "a/b/c/x NPC List.txt" or "CON NPC List.txt") and writes none. The good master stands first
// in the census and last in the data-file list, so its lookups meet every refused name before
// its census line: each is said once all the same.
TEST_F(HostileInputProgram, HandEditedCensusLineWithARefusedNameGetsNoLists)
{
    Write("Data Files/Good.esm",
          Plugin(Good_Body_Parts() + Npc_Record("good_npc", "Good Person", "Nord", "good_head", "good_hair", 0)));
    std::vector<std::string> names;
    std::string census = "Good.esm*1\r\n";
    std::string passing;
    std::string blocks;
    for (const Refused_Census_Line& line : Refused_Census_Lines) {
        names.push_back(line.name);
        census += line.name + "*"s + std::to_string(line.count) + "\r\n";
        passing += Refused(line.name);
        blocks += "No NPC's in data file: "s + line.name + "\n\n" + Block_End + "\n\n";
    }
    names.push_back("Good.esm");
    Write_Data_File_List(names);
    Write("Vorel OXT Files/Vorel_Data_File_Census_List.txt", census);
    Write("Vorel OXT Files/NPC Lists/Good NPC List.txt", Good_NPC_Line("good_npc", "Good Person"));
    Write("Vorel OXT Files/NPC Lists/CON NPC List.txt", Players_NPC_List);
    const std::string closing = Closing_Line("mesh-lister");
    EXPECT_EQ(Run("mesh-lister", closing),
              "Creating text file: Vorel OXT Files\\Mesh Lists\\Good Mesh List.txt\n\n"
              "Finding mesh for: good_head\nProcessing of Data File is 0% complete\nOverall progress: 0% complete\n\n" +
                  passing +
                  "Finding mesh for: good_hair\nProcessing of Data File is 50% complete\n"
                  "Overall progress: 12.5% complete\n\n" +
                  Block_End + "\n\n" + blocks + "Done!\n" + closing + "\n");
    EXPECT_EQ(Read("Vorel_NPC_List.txt"), Good_Mesh_Line("good_npc", "Good Person"));
    EXPECT_EQ(Oxt_Files(),
              (std::set<std::string>{"Mesh Lists", "Mesh Lists/Good Mesh List.txt", "NPC Errors.txt", "NPC Lists",
                                     "NPC Lists/CON NPC List.txt", "NPC Lists/Good NPC List.txt",
                                     "Vorel_Data_File_Census_List.txt", "Vorel_Data_File_List.txt"}));
    EXPECT_EQ(Read("Vorel OXT Files/NPC Lists/CON NPC List.txt"), Players_NPC_List);
}

namespace {

// A hostile path, and what it aims at.
struct Hostile_Path {
    const char* what;
    const char* path;
};

// A "MODL" value of a stranger's plugin whose path ("Data Files\Meshes\" and the value) leaves
// "Data Files\Meshes" or names a device. "COM1" and "AUX.nif" held a Windows program's read for
// ever.
const Hostile_Path Hostile_Meshes[] = {
    {"four folders up, to the player's secret", "..\\..\\..\\..\\secret.txt"},
    {"out of the game folder", "..\\..\\..\\outside.nif"},
    {"out of the game folder, with '/'", "../../../outside.nif"},
    {"a drive", "C:\\windows\\win.ini"},
    {"a serial port", "COM1"},
    {"the auxiliary device, with an extension", "AUX.nif"},
    {"a device in a folder", "sub\\NUL.nif"},
    {"a stream of a file", "x:stream.nif"},
};
constexpr int Hostile_Mesh_Count = sizeof Hostile_Meshes / sizeof Hostile_Meshes[0];

// The NPC lister's and mesh lister's entries of an NPC of the hostile plugin.
std::string Hostile_NPC(int k) { return "npc_" + std::to_string(k); }
std::string Hostile_Name(int k) { return "Hostile " + std::to_string(k); }

std::string NPC_Miss_Entry(const char* part, int k)
{
    return "Could not find mesh for "s + part + " body part : hx_" + part + "_" + std::to_string(k) +
           "\r\nUsed by NPC: " + Hostile_Name(k) + "\r\nNPC's ID: " + Hostile_NPC(k) +
           "\r\nNPC's data file: Hostile.esp\r\n\r\n";
}

}  // namespace

// A plugin whose head, hair and race body parts point out of "Data Files\Meshes" or at
// devices: the mesh lister and the race lister list the error-marker mesh with their log
// entries, and player appearance copies the error-marker mesh; no file of the player's is read.
//
//   Hostile.esp: for each value k of the table
//     BODY hx_head_k (head, Nord)  MODL value k      NPC_ npc_k "Hostile k", head hx_head_k, hair hx_hair_k
//     BODY hx_hair_k (hair, Nord)  MODL value k
//   and the male race "Hostile": Neck .. Foot the eight values, Ankle, Knee, Upperleg good meshes.
TEST_F(HostileInputProgram, MeshPathsOutOfTheMeshesFolderCountAsNotFound)
{
    std::string records;
    std::string mesh_list;
    std::string npc_errors;
    std::vector<std::string> race_row;
    std::string race_errors;
    for (int k = 0; k < Hostile_Mesh_Count; ++k) {
        const std::string n = std::to_string(k);
        records += Body_Record("hx_head_" + n, Hostile_Meshes[k].path, "Nord", 0, 0) +
                   Body_Record("hx_hair_" + n, Hostile_Meshes[k].path, "Nord", 1, 0) +
                   Npc_Record(Hostile_NPC(k), Hostile_Name(k), "Nord", "hx_head_" + n, "hx_hair_" + n, 0) +
                   Body_Record("hx_part_" + n, Hostile_Meshes[k].path, "Hostile", 2 + k, 0);
        mesh_list += NPC_Line(Hostile_NPC(k), Marker, Marker, "Nord", "0", Hostile_Name(k));
        npc_errors += NPC_Miss_Entry("head", k) + NPC_Miss_Entry("hair", k);
        race_row.push_back(Marker);
        race_errors +=
            "Could not find mesh for male body part: "s + Log_Part_Words[k] + "\r\nUsed by male race: Hostile\r\n\r\n";
    }
    fs::create_directories(Path("Data Files/Meshes/good"));
    for (int part = 2 + Hostile_Mesh_Count; part <= 12; ++part) {
        const std::string word = Part_Words[part - 2];
        records += Body_Record("good_" + word, "good\\" + word + ".nif", "Hostile", part, 0);
        race_row.push_back("Data Files\\Meshes\\good\\" + word + ".nif");
        Write("Data Files/Meshes/good/" + word + ".nif", "good " + word);
    }
    Write("Data Files/Hostile.esp", Plugin(records));
    const std::string masters[] = {"Hostile.esp"};
    // The player's head climbs to the secret, the hair is a serial port.
    Write("Saves/Vorel.ess",
          tes3::Header_Record(masters, 1) + Npc_Record("player", "Me", "Hostile", "hx_head_0", "hx_hair_4", 0));

    Run("data-file-lister", Closing_Line("data-file-lister"));
    Run("npc-lister", Closing_Line("npc-lister"));
    const std::string mesh = Run("mesh-lister", "See 'Vorel OXT Files\\NPC Errors.txt' for details");
    EXPECT_NE(mesh.find("Meshes for some NPC head/hair body parts could not be found!\n"), std::string::npos) << mesh;
    EXPECT_EQ(Read("Vorel OXT Files/Mesh Lists/Hostile Mesh List.txt"), mesh_list);
    EXPECT_EQ(Read("Vorel_NPC_List.txt"), mesh_list);
    EXPECT_EQ(Read("Vorel OXT Files/NPC Errors.txt"), npc_errors);

    const std::string race = Run("race-lister", "See 'Vorel OXT Files\\Race Errors.txt' for details");
    EXPECT_EQ(race, "Adding Male Race: Hostile\n\nDone!\n" + Closing_Line("race-lister") +
                        "\nMeshes for some race body parts could not be found!\n"
                        "See 'Vorel OXT Files\\Race Errors.txt' for details\n");
    EXPECT_EQ(Read("Vorel_MRace_List.txt"), Race_Row("Hostile", race_row));
    EXPECT_EQ(Read("Vorel OXT Files/Race Errors.txt"), race_errors);

    const std::string closing = "Vorel male player meshes have been changed to this appearance & race";
    EXPECT_EQ(Run("player-appearance", closing), "Player is a male Hostile\n\nPlayer's head BP name is: hx_head_0\n"
                                                 "Could not find head BP in any data file\nUses mesh: " +
                                                     Marker +
                                                     "\n\nPlayer's hair BP name is: hx_hair_4\n"
                                                     "Could not find hair BP in any data file\nUses mesh: " +
                                                     Marker + "\n\nDone!\n" + closing + "\n");
    std::vector<std::string> male(2 + Hostile_Mesh_Count, "marker");
    for (int part = 2 + Hostile_Mesh_Count; part <= 12; ++part) male.push_back("good "s + Part_Words[part - 2]);
    EXPECT_EQ(Set_Contents(false), male);
    EXPECT_EQ(Set_Contents(true), Untouched_Set());
    EXPECT_EQ(Read("Vorel OXT Files/Copy Errors.txt"), ""s);
}

namespace {

// A source path in a hand-edited list (the merged NPC list, a race list) that leaves
// "Data Files\Meshes" or names a device.
const Hostile_Path Hostile_Sources[] = {
    {"a POSIX root path", "/etc/hostname"},
    {"a drive", "C:\\windows\\win.ini"},
    {"Wine's drive of the POSIX root", "Z:\\etc\\hostname"},
    {"a long path", "\\\\?\\Z:\\etc\\hostname"},
    {"a share", "\\\\server\\share\\x.nif"},
    {"up out of the meshes, to the player's secret", "Data Files\\Meshes\\..\\..\\..\\secret.txt"},
    {"up out of the meshes, with '/' and in other case", "data files/MESHES/../../../../secret.txt"},
    {"a serial port below the meshes", "Data Files\\Meshes\\COM1"},
    {"a device with an extension in a folder", "Data Files\\Meshes\\good\\AUX.nif"},
};
constexpr int Hostile_Source_Count = sizeof Hostile_Sources / sizeof Hostile_Sources[0];

// "." parts and empty parts stay in the folder: such sources are copied as ever.
const char* const Plain_Sources[] = {"Data Files\\Meshes\\.\\good\\knee.nif",
                                     "Data Files\\Meshes\\good\\\\upperleg.nif"};

// The race row of the race "Hostile": the hostile sources from the neck on, then the plain ones.
std::vector<std::string> Hostile_Race_Sources()
{
    std::vector<std::string> sources;
    for (const Hostile_Path& source : Hostile_Sources) sources.push_back(source.path);
    for (const char* source : Plain_Sources) sources.push_back(source);
    return sources;
}

std::string Windows_Path(std::string path)
{
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

// The console block and log entry of a copy whose source counts as missing.
std::string Missing_Source_Block(const std::string& source)
{
    return "Error! Could not find file: " + source + "\nCopying default file instead\n" + Copy_Log_Line + "\n";
}
std::string Missing_Source_Entry(const std::string& source, const std::string& target)
{
    return "Could not find file: " + source + "\r\nTo replace file: " + Windows_Path(target) + "\r\n\r\n";
}

}  // namespace

// Hand-edited lists whose sources are absolute, climbing or devices, read by player appearance
// (the race list of the player's sex) and by the partner monitor (the merged NPC list and the
// race list of the NPC's sex): each such source is said missing, logged, and the error-marker
// mesh copied in its place; no file outside is opened, so no mesh of the set ever holds the
// player's secret or the system's host name.
TEST_F(HostileInputProgram, HandEditedSourcesOutOfTheMeshesFolderAreNeverOpened)
{
    fs::create_directories(Path("Data Files/Meshes/good"));
    for (const char* word : {"head", "hair", "knee", "upperleg"})
        Write("Data Files/Meshes/good/"s + word + ".nif", "good "s + word);
    Write("Data Files/Good.esm", Plugin(Good_Body_Parts()));
    Write_Data_File_List({"Good.esm"});
    const std::string masters[] = {"Good.esm"};
    Write("Saves/Vorel.ess",
          tes3::Header_Record(masters, 1) + Npc_Record("player", "Me", "Hostile", "good_head", "good_hair", 1));
    const std::vector<std::string> sources = Hostile_Race_Sources();
    Write("Vorel_FRace_List.txt", Race_Row("Hostile", sources));
    Write("Vorel_MRace_List.txt", Race_Row("Hostile", sources));
    const std::string head = Hostile_Sources[0].path;
    const std::string hair = Hostile_Sources[5].path;
    Write("Vorel_NPC_List.txt", NPC_Line("lover", head, hair, "Hostile", "0", "Hostile Lover"));

    // Player appearance: head and hair from the good master, the race from the female list.
    std::string blocks;
    std::string entries;
    for (int k = 0; k < Hostile_Source_Count; ++k) {
        blocks += Missing_Source_Block(Hostile_Sources[k].path);
        entries += Missing_Source_Entry(Hostile_Sources[k].path, Set_Path(true, 2 + k));
    }
    const std::string closing = "Vorel female player meshes have been changed to this appearance & race";
    EXPECT_EQ(Run("player-appearance", closing),
              "Player is a female Hostile\n\nPlayer's head BP name is: good_head\nFound head BP in file: Good.esm\n"
              "Uses mesh: Data Files\\Meshes\\good\\head.nif\n\nPlayer's hair BP name is: good_hair\n"
              "Found hair BP in file: Good.esm\nUses mesh: Data Files\\Meshes\\good\\hair.nif\n\n" +
                  blocks + "Done!\n" + closing + "\n");
    std::vector<std::string> female = {"good head", "good hair"};
    female.resize(2 + Hostile_Source_Count, "marker");
    female.insert(female.end(), {"good knee", "good upperleg"});
    EXPECT_EQ(Set_Contents(true), female);
    EXPECT_EQ(Read("Vorel OXT Files/Copy Errors.txt"), entries);

    // The partner monitor: head and hair from the merged list, the race from the male list.
    std::string served = Missing_Source_Block(head) + Missing_Source_Block(hair);
    entries += Missing_Source_Entry(head, Set_Path(false, 0)) + Missing_Source_Entry(hair, Set_Path(false, 1));
    for (int k = 0; k < Hostile_Source_Count; ++k) {
        served += Missing_Source_Block(Hostile_Sources[k].path);
        entries += Missing_Source_Entry(Hostile_Sources[k].path, Set_Path(false, 2 + k));
    }
    EXPECT_EQ(Ask_Monitor("lover"), "Monitoring Morrowind...\n" + Searching_Lines("lover") +
                                        Found_Lines("Hostile Lover", head, hair, "Hostile") + served +
                                        Changed_Lines(false) + Monitoring_Lines);
    EXPECT_EQ(Game_Side_Answer(root), "Your current lover is Hostile Lover");
    std::vector<std::string> male(2 + Hostile_Source_Count, "marker");
    male.insert(male.end(), {"good knee", "good upperleg"});
    EXPECT_EQ(Set_Contents(false), male);
    EXPECT_EQ(Read("Vorel OXT Files/Copy Errors.txt"), entries);
}

namespace {

// What stands at a path in place of a file.
enum class Odd_Kind { Fifo, Link_To_Zero, Link_To_Fifo, Folder, Link_To_Mesh };

struct Odd_Source {
    const char* what;
    const char* modl;  // below "Data Files\Meshes\"
    Odd_Kind kind;
};

// The race "Odd" in set order from the head: head, hair, neck, chest and groin are these; the
// other eight parts are good meshes.
const Odd_Source Odd_Sources[] = {
    {"a FIFO that no one writes", "odd\\fifo.nif", Odd_Kind::Fifo},
    {"a link to /dev/zero, which never ends", "odd\\zero.nif", Odd_Kind::Link_To_Zero},
    {"a link to a FIFO", "odd\\to_fifo.nif", Odd_Kind::Link_To_Fifo},
    {"a folder", "odd\\folder.nif", Odd_Kind::Folder},
    {"a link to a mesh, which stays a source", "odd\\link.nif", Odd_Kind::Link_To_Mesh},
};
constexpr int Odd_Source_Count = sizeof Odd_Sources / sizeof Odd_Sources[0];

std::string Odd_Path(int k) { return "Data Files\\Meshes\\"s + Odd_Sources[k].modl; }

// The good master of the race "Odd": its body parts and one NPC of it.
std::string Odd_Master()
{
    std::string records = Body_Record("odd_head", Odd_Sources[0].modl, "Odd", 0, 0) +
                          Body_Record("odd_hair", Odd_Sources[1].modl, "Odd", 1, 0);
    for (int part = 2; part <= 12; ++part) {
        const std::string word = Part_Words[part - 2];
        records += Body_Record(
            "odd_" + word, part < Odd_Source_Count ? Odd_Sources[part].modl : "good\\" + word + ".nif", "Odd", part, 0);
    }
    return Plugin(records + Npc_Record("odd_npc", "Odd Person", "Odd", "odd_head", "odd_hair", 0));
}

// The console block and log entry of a copy whose source is there but cannot be read.
std::string Unread_Source_Block(const std::string& source)
{
    return "Error! Could not read file: " + source + "\n" + Copy_Log_Line + "\n";
}
std::string Unread_Source_Entry(const std::string& source, const std::string& target)
{
    return "Could not read file: " + source + "\r\nTo replace file: " + Windows_Path(target) + "\r\n\r\n";
}

}  // namespace

class OddSourcesProgram : public HostileInputProgram {
protected:
    // Puts what kind names at path below the game root. Windows has neither FIFOs nor links
    // to devices: under Wine a folder, which a Windows program does meet, stands in for them.
    void Make_Odd(const std::string& relative_path, Odd_Kind kind) const
    {
        const std::string path = Path(relative_path);
        if (kind == Odd_Kind::Folder || (Running_Under_Wine() && kind != Odd_Kind::Link_To_Mesh)) {
            fs::create_directories(path);
        } else if (kind == Odd_Kind::Fifo) {
            ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path;
        } else if (kind == Odd_Kind::Link_To_Zero) {
            fs::create_symlink("/dev/zero", path);
        } else if (kind == Odd_Kind::Link_To_Fifo) {
            ASSERT_EQ(mkfifo((path + ".pipe").c_str(), 0644), 0) << path;
            fs::create_symlink(fs::path(path).filename().string() + ".pipe", path);
        } else {
            Write("Data Files/Meshes/good/linked.nif", "linked mesh");
            fs::create_symlink("../good/linked.nif", path);
        }
    }
};

// Natively: a FIFO, links to /dev/zero and to a FIFO, and a folder where a list, a save, a data
// file or a mesh should be. A list, save or data file that is no file reads as empty, without a
// line; a mesh that is none is one that could not be read, and its file of the set keeps what it
// held; a link to a mesh is a mesh. Every program reaches its closing line: no open waits and no
// read runs on.
TEST_F(OddSourcesProgram, SourcesThatAreNoFilesAreNeverWaitedFor)
{
    // A list that is no file reads as empty.
    Make_Odd("Vorel OXT Files/Vorel_Data_File_List.txt", Odd_Kind::Fifo);
    const std::string no_npc_list = "No NPC list has been written";
    EXPECT_EQ(Run("npc-lister", no_npc_list), "Error! 'Vorel OXT Files\\Vorel_Data_File_List.txt' is missing or lists "
                                              "nothing: run data-file-lister first\n\nDone!\n" +
                                                  no_npc_list + "\n");
    const std::string npc_closing = Closing_Line("npc-lister");
    Remove("Vorel OXT Files/Vorel_Data_File_List.txt");

    Make_Odd("Saves/Vorel.ess", Odd_Kind::Fifo);
    const std::string lister_closing = Closing_Line("data-file-lister");
    EXPECT_EQ(Run("data-file-lister", lister_closing),
              "Error! 'Saves\\Vorel.ess' is missing or empty\n"
              "Save the game, then copy the newest save file in 'Saves' to 'Vorel.ess'\n\nDone!\n" +
                  lister_closing + "\n");
    EXPECT_EQ(Read("Vorel OXT Files/Vorel_Data_File_List.txt"), "0\r\n"s);
    Write("Data Files/Good.esm", Odd_Master());
    Write_Data_File_List({"Good.esm"});
    const std::string unchanged = "No Vorel player meshes have been changed";
    EXPECT_EQ(Run("player-appearance", unchanged),
              "Could not find the player's record in 'Saves\\Vorel.ess'\nDone!\n" + unchanged + "\n");

    // Listed latest-loaded first, the data file that is no file is loaded at every lookup.
    Remove("Saves/Vorel.ess");
    const std::string masters[] = {"Good.esm", "Pipe.esp"};
    Write("Saves/Vorel.ess",
          tes3::Header_Record(masters, 2) + Npc_Record("player", "Me", "Odd", "odd_head", "odd_hair", 0));
    Make_Odd("Data Files/Pipe.esp", Odd_Kind::Fifo);
    fs::create_directories(Path("Data Files/Meshes/odd"));
    fs::create_directories(Path("Data Files/Meshes/good"));
    for (int k = 0; k < Odd_Source_Count; ++k) {
        std::string path = Odd_Path(k);
        std::replace(path.begin(), path.end(), '\\', '/');
        Make_Odd(path, Odd_Sources[k].kind);
    }
    for (int part = Odd_Source_Count; part <= 12; ++part)
        Write("Data Files/Meshes/good/"s + Part_Words[part - 2] + ".nif", "good "s + Part_Words[part - 2]);

    Run("data-file-lister", lister_closing);
    EXPECT_EQ(Run("npc-lister", npc_closing), "\nCreating text file: Vorel OXT Files\\NPC Lists\\Pipe NPC List.txt\n"
                                              "\nCreating text file: Vorel OXT Files\\NPC Lists\\Good NPC List.txt\n"
                                              "Adding NPC: Odd Person\n\nDone!\n" +
                                                  npc_closing + "\n");
    EXPECT_EQ(Read("Vorel OXT Files/Vorel_Data_File_Census_List.txt"), "Pipe.esp*0\r\nGood.esm*1\r\n"s);
    const std::string mesh = Run("mesh-lister", Closing_Line("mesh-lister"));
    EXPECT_EQ(Read("Vorel_NPC_List.txt"), NPC_Line("odd_npc", Odd_Path(0), Odd_Path(1), "Odd", "0", "Odd Person"));
    const std::string race_closing = Closing_Line("race-lister");
    EXPECT_EQ(Run("race-lister", race_closing), "Adding Male Race: Odd\n\nDone!\n" + race_closing + "\n");
    std::vector<std::string> race = {Odd_Path(2), Odd_Path(3), Odd_Path(4)};
    for (int part = Odd_Source_Count; part <= 12; ++part)
        race.push_back("Data Files\\Meshes\\good\\"s + Part_Words[part - 2] + ".nif");
    EXPECT_EQ(Read("Vorel_MRace_List.txt"), Race_Row("Odd", race));

    // Head, hair, neck and chest cannot be read; the groin is the linked mesh.
    std::string blocks;
    std::string entries;
    for (int k = 0; k < Odd_Source_Count - 1; ++k) {
        SCOPED_TRACE(Odd_Sources[k].what);
        blocks += Unread_Source_Block(Odd_Path(k));
        entries += Unread_Source_Entry(Odd_Path(k), Set_Path(false, k));
    }
    std::vector<std::string> male(Odd_Source_Count - 1, "old");
    male.push_back("linked mesh");
    for (int part = Odd_Source_Count; part <= 12; ++part) male.push_back("good "s + Part_Words[part - 2]);
    const std::string closing = "Vorel male player meshes have not been wholly changed";
    EXPECT_EQ(Run("player-appearance", closing),
              "Player is a male Odd\n\nPlayer's head BP name is: odd_head\nFound head BP in file: Good.esm\n"
              "Uses mesh: " +
                  Odd_Path(0) + "\n\nPlayer's hair BP name is: odd_hair\nFound hair BP in file: Good.esm\nUses mesh: " +
                  Odd_Path(1) + "\n\n" + blocks + "Done!\n" + closing + "\n");
    EXPECT_EQ(Set_Contents(false), male);
    EXPECT_EQ(Set_Contents(true), Untouched_Set());
    EXPECT_EQ(Read("Vorel OXT Files/Copy Errors.txt"), entries);

    // The partner monitor, from a set as it was before.
    for (int slot = 0; slot < 13; ++slot) Write(Set_Path(false, slot), "old");
    EXPECT_EQ(Ask_Monitor("odd_npc"), "Monitoring Morrowind...\n" + Searching_Lines("odd_npc") +
                                          Found_Lines("Odd Person", Odd_Path(0), Odd_Path(1), "Odd") + blocks +
                                          "Could not wholly change Vorel male mesh set to this mesh\n\n" +
                                          Monitoring_Lines);
    EXPECT_EQ(Set_Contents(false), male);
    EXPECT_EQ(Read("Vorel OXT Files/Copy Errors.txt"), entries + entries);
    EXPECT_EQ(Count(mesh, "Error!"), 0u) << mesh;
}
