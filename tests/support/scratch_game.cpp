// The scratch game folder of the tests.
#include "tests/support/scratch_game.h"

#include "toolkit/text_files.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

void Scratch_Game::SetUp()
{
    std::string pattern = (fs::temp_directory_path() / "vorel-game-XXXXXX").string();
    // mkdtemp replaces the six X's in the buffer itself, so the pattern must be a writable string;
    // if it fails, the assertion returns from SetUp before root is set.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    for (const char* folder : {"Saves", "Data Files/Meshes/Vorel", "Data Files/MWSE", "Vorel OXT Files/NPC Lists",
                               "Vorel OXT Files/Mesh Lists"})
        fs::create_directories(Path(folder));
    // Saved before any test calls Enter, so that TearDown can step out of root before removing it.
    previous_directory = fs::current_path().string();
    Forget_Unwritten_Files();  // what an earlier test in this process could not write
}

void Scratch_Game::TearDown()
{
    // Errors are ignored, so teardown goes on even when a test already removed the folder or
    // changed directory.
    std::error_code ignored;
    fs::current_path(previous_directory, ignored);
    fs::remove_all(root, ignored);
}

void Scratch_Game::Enter() const { fs::current_path(root); }

void Scratch_Game::Write(const std::string& relative_path, const std::string& bytes) const
{
    // Truncation means that writing shorter bytes over an existing file leaves none of its old
    // bytes behind.
    std::ofstream file(Path(relative_path), std::ios::binary | std::ios::trunc);
    // A failed assertion here returns from Write only; the calling test goes on, with the failure
    // recorded.
    ASSERT_TRUE(file) << "cannot write " << relative_path;
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::optional<std::string> Scratch_Game::Read(const std::string& relative_path) const
{
    std::ifstream file(Path(relative_path), std::ios::binary);
    // A missing or unopenable file gives nullopt, which is distinct from an existing empty file's
    // "".
    if (!file) return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void Scratch_Game::Write_Data_File_List(const std::vector<std::string>& names) const
{
    // The list is a count line, then one name per line, each ended by CRLF: {"A.esp", "B.esm"}
    // gives "2\r\nA.esp\r\nB.esm\r\n".
    std::string list = std::to_string(names.size()) + "\r\n";
    for (const std::string& name : names) list += name + "\r\n";
    Write("Vorel OXT Files/Vorel_Data_File_List.txt", list);
}

void Scratch_Game::Write_Data_Files(const std::vector<std::pair<std::string, std::string>>& files) const
{
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files) {
        names.push_back(name);
        // Empty bytes list the name but write no file, so that data file stays missing.
        if (!bytes.empty()) Write("Data Files/" + name, bytes);
    }
    Write_Data_File_List(names);
}

bool Scratch_Game::Exists(const std::string& relative_path) const { return fs::exists(Path(relative_path)); }

void Scratch_Game::Remove(const std::string& relative_path) const
{
    std::error_code ignored;
    // remove_all also takes a folder with its contents, and a missing path is no error.
    fs::remove_all(Path(relative_path), ignored);
}

std::string Without_Crlf(const std::string& text)
{
    std::string plain;
    plain.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a CR directly before an LF is dropped: "a\r\nb\rc" gives "a\nb\rc".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        plain += text[i];
    }
    return plain;
}
