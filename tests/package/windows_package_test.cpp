// The Windows zip as a player gets it: what it holds at its top level, its read-me against
// README.md, and the whole pipeline run from its unpacked .exe files under Wine on the sample
// game, against the native programs on an identical one.
#include "tests/partner_monitor/game_side.h"
#include "tests/support/program_harness.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string Zip = VOREL_PACKAGE_ZIP;
const std::string Read_Me_Name = VOREL_READ_ME_NAME;
const std::string Build_Zip_Again = "(the zip is made by: cmake --workflow --preset windows-package)";

// The marks around the players' read-me in README.md, as cmake/players_read_me.cmake finds them.
const std::string Read_Me_Begins = "<!-- players' read-me begins -->\n";
const std::string Read_Me_Ends = "\n<!-- players' read-me ends -->";

// The programs that the zip is for, in pipeline order; the partner monitor runs beside the game.
const std::vector<std::string> One_Shot_Programs = {"data-file-lister", "npc-lister", "mesh-lister", "race-lister",
                                                    "player-appearance"};
const std::string Monitor = "partner-monitor";

// The sample game's NPC whom the game side asks for, and the answer it gets.
const std::string Partner_ID = "vorel_ilmeni";
const std::string Partner_Answer = "Your current lover is Ilmeni Dren";

// Seconds for the lines after a closing line, a few ms after it on a quiet machine.
constexpr double Lines_After_Closing_Timeout = 10.0;

std::string Read_File(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Runs command in folder until it ends; its exit status, or -1 when it could not run or was killed.
int Run_To_End(const std::vector<std::string>& command, const std::string& folder)
{
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> arguments;
        for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
        arguments.push_back(nullptr);
        if (chdir(folder.c_str()) == 0) execv(arguments[0], arguments.data());
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every file below root, by its path from root, with its bytes.
std::map<std::string, std::string> Files_Below(const fs::path& root)
{
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), root).string()] = Read_File(entry.path());
    return files;
}

// The position of the first byte that a Windows text file in ASCII may not hold: a byte
// outside printable ASCII, a CR without its LF or an LF without its CR. npos when there is none.
size_t First_Byte_Not_Windows_Text(const std::string& text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (c == '\n' && i > 0 && text[i - 1] == '\r') continue;
        if (c < ' ' || c > '~') return i;
    }
    return std::string::npos;
}

// The first line where text and expected differ, both given: "" when they are equal. A whole
// read-me of each in a failure would hide the line that matters.
std::string First_Different_Line(const std::string& text, const std::string& expected)
{
    std::istringstream text_lines(text);
    std::istringstream expected_lines(expected);
    std::string line;
    std::string expected_line;
    for (int number = 1;; ++number) {
        const bool more = static_cast<bool>(std::getline(text_lines, line));
        const bool expected_more = static_cast<bool>(std::getline(expected_lines, expected_line));
        if (!more && !expected_more) return text == expected ? "" : "the ends of the last lines";
        if (more != expected_more || line != expected_line)
            return "line " + std::to_string(number) + ":\n  \"" + (more ? line : "<none>") + "\"\nexpected:\n  \"" +
                   (expected_more ? expected_line : "<none>") + "\"";
    }
}

// After its closing line a program may print a few more lines before it idles: they are
// part of its console.
std::string Whole_Console(Program_Process& process)
{
    for (int waited = 0; !Is_Sleeping(process.pid) && waited < 2000; ++waited) usleep(1000);
    Drain_Console(process);
    Stop_Program(process);
    return process.console;
}

// The partner monitor, once it watches, is asked for the partner as the game side asks:
// its console once it has answered and watches again.
std::string Serve_Partner_Request(Program_Process& process, const std::string& game_root, double timeout)
{
    EXPECT_TRUE(Wait_For_Console(process, Closing_Line(Monitor) + "\n", timeout)) << process.console;
    Game_Side_Request(game_root, '>', Partner_ID);
    EXPECT_TRUE(Game_Side_Wait_For_Answered(game_root, timeout)) << process.console;
    // The closing line that follows a served request has an empty line after it.
    EXPECT_TRUE(Wait_For_Console(process, Closing_Line(Monitor) + "\n\n", timeout)) << process.console;
    Drain_Console(process);
    Stop_Program(process);
    return process.console;
}

class WindowsPackage : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "vorel-package-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        unpacked = folder / "unpacked";
        fs::create_directories(unpacked);
        ASSERT_TRUE(fs::is_regular_file(Zip)) << "no " << Zip << " " << Build_Zip_Again;
        ASSERT_EQ(Run_To_End({VOREL_CMAKE, "-E", "tar", "xf", Zip}, unpacked.string()), 0) << "cannot unpack " << Zip;
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // A new sample game folder of the given name, as the main job makes it.
    fs::path Sample_Game(const std::string& name) const
    {
        const fs::path game = folder / name;
        EXPECT_EQ(Run_To_End({VOREL_MAKE_SAMPLE_GAME, game.string()}, folder.string()), 0);
        return game;
    }

    fs::path folder;    // removed afterwards
    fs::path unpacked;  // the zip's files, as a player unpacks them
};

// A player unzips into the game's root folder: every file must come out there, and nothing
// but the six programs and the read-me. Each .exe must run on a bare Windows, without the
// MinGW runtime's DLLs that a build not linked statically would need beside it.
TEST_F(WindowsPackage, HoldsTheSixStaticProgramsAndTheReadMeAtItsTopLevel)
{
    std::set<std::string> expected = {Read_Me_Name};
    for (const std::string& program : One_Shot_Programs) expected.insert(program + ".exe");
    expected.insert(Monitor + ".exe");
    std::set<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(unpacked)) {
        EXPECT_TRUE(entry.is_regular_file()) << entry.path().filename() << " is not a file";
        found.insert(entry.path().filename().string());
    }
    EXPECT_EQ(found, expected) << "in " << Zip;
    for (const std::string& program : found) {
        if (program == Read_Me_Name) continue;
        SCOPED_TRACE(program);
        const std::string exe = Read_File(unpacked / program);
        EXPECT_EQ(exe.substr(0, 2), "MZ");
        for (const char* dll : {"libstdc++-6.dll", "libgcc_s_seh-1.dll", "libwinpthread-1.dll"})
            EXPECT_EQ(exe.find(dll), std::string::npos) << "needs " << dll;
    }
}

// The read-me and README.md say one thing: the read-me is README's players' section, with
// the CR LF line ends and plain ASCII that Notepad shows as written.
TEST_F(WindowsPackage, ReadMeIsTheREADMEPlayersSectionAsAWindowsTextFile)
{
    std::string readme;
    for (const char c : Read_File(VOREL_README))
        if (c != '\r') readme += c;
    const size_t begin = readme.find(Read_Me_Begins);
    ASSERT_NE(begin, std::string::npos) << "README.md has no line " << Read_Me_Begins;
    const size_t first = begin + Read_Me_Begins.size();
    // The first end mark after the begin mark: the README quotes the marks elsewhere too.
    const size_t end = readme.find(Read_Me_Ends, first);
    ASSERT_NE(end, std::string::npos) << "README.md has no line " << Read_Me_Ends << " after the begin mark";
    std::string expected;
    for (const char c : readme.substr(first, end + 1 - first))
        expected += c == '\n' ? std::string("\r\n") : std::string(1, c);

    const std::string read_me = Read_File(unpacked / Read_Me_Name);
    const std::string difference = First_Different_Line(read_me, expected);
    EXPECT_TRUE(difference.empty()) << "the zip's read-me is not README.md's players' section at " << difference << "\n"
                                    << Build_Zip_Again;
    EXPECT_EQ(First_Byte_Not_Windows_Text(read_me), std::string::npos);
    EXPECT_GT(read_me.size(), 1000u);
}

// The pipeline as a player runs it from the zip, in order, each program until its closing
// line and the lines after it, then the partner monitor serving one request: every console
// and every file of the game folder as the native programs give them on the same sample game.
TEST_F(WindowsPackage, UnpackedProgramsRunThePipelineAsTheNativeOnesDo)
{
    const fs::path native_game = Sample_Game("native-game");
    const fs::path wine_game = Sample_Game("wine-game");
    std::vector<std::string> programs = One_Shot_Programs;
    programs.push_back(Monitor);
    for (const std::string& program : programs) {
        SCOPED_TRACE(program);
        Program_Process native;
        Program_Process wine;
        ASSERT_TRUE(Start_Program(native, program, native_game.string())) << strerror(native.start_error);
        ASSERT_TRUE(Start_Exe_Under_Wine(wine, (unpacked / (program + ".exe")).string(), wine_game.string()))
            << strerror(wine.start_error);
        std::string native_console;
        std::string wine_console;
        if (program == Monitor) {
            native_console = Serve_Partner_Request(native, native_game.string(), Program_Timeout());
            wine_console = Serve_Partner_Request(wine, wine_game.string(), Wine_Program_Timeout());
        } else {
            ASSERT_TRUE(Wait_For_Console(native, Closing_Line(program) + "\n", Program_Timeout())) << native.console;
            native_console = Whole_Console(native);
            // A program that did not close leaves nothing for the next one to read.
            ASSERT_TRUE(Wait_For_Console(wine, Closing_Line(program) + "\n", Wine_Program_Timeout()))
                << "no closing line: " << wine.console;
            // Under Wine the idle cannot be seen: the native console tells which lines to wait
            // for, and they follow the closing line at once.
            Wait_For_Console(wine, native_console, Lines_After_Closing_Timeout);
            Drain_Console(wine);
            Stop_Program(wine);
            wine_console = wine.console;
        }
        EXPECT_EQ(wine_console, native_console);
    }
    EXPECT_EQ(Game_Side_Answer(wine_game.string()), Partner_Answer);

    const std::map<std::string, std::string> native_files = Files_Below(native_game);
    const std::map<std::string, std::string> wine_files = Files_Below(wine_game);
    std::set<std::string> native_names;
    std::set<std::string> wine_names;
    for (const auto& [name, bytes] : native_files) native_names.insert(name);
    for (const auto& [name, bytes] : wine_files) wine_names.insert(name);
    ASSERT_EQ(wine_names, native_names);
    for (const auto& [name, bytes] : wine_files) EXPECT_TRUE(bytes == native_files.at(name)) << name << " differs";

    // Not two runs that both did nothing: the lists are there, and the mesh sets hold the
    // player's head and the partner's.
    for (const char* list :
         {"Vorel OXT Files/Vorel_Data_File_List.txt", "Vorel OXT Files/NPC Lists/Morrowind NPC List.txt",
          "Vorel OXT Files/Mesh Lists/Morrowind Mesh List.txt", "Vorel_NPC_List.txt", "Vorel_MRace_List.txt",
          "Vorel_FRace_List.txt"})
        EXPECT_FALSE(wine_files.count(list) == 0 || wine_files.at(list).empty()) << list;
    const std::string meshes = "Data Files/Meshes/";
    EXPECT_EQ(wine_files.at(meshes + "Vorel/Vorel_Male1_Head0.NIF"),
              wine_files.at(meshes + "b/b_n_dark elf_m_head_02.nif"));
    EXPECT_EQ(wine_files.at(meshes + "Vorel/Vorel_Fem1_Head0.NIF"),
              wine_files.at(meshes + "b/b_n_dark elf_f_head_01.nif"));
}

}  // namespace
