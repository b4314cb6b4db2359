// The mesh copy: whole byte-for-byte copies over longer targets, the error-marker mesh in
// place of a missing source with its console lines and copy error log entries, sources that
// cannot be read and targets that cannot be written (each left as it was), links in the
// target's place, and a source that is the target itself.
#include "tests/support/bound_user.h"
#include "tests/support/console_capture.h"
#include "tests/support/scratch_game.h"
#include "tests/support/unwritable_files.h"
#include "toolkit/mesh_set.h"
#include "toolkit/text_files.h"
#include "toolkit/toolkit.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <string>

using namespace std::string_literals;

namespace {

const std::string Marker_Bytes = "NIF error marker\r\n\x1A\0\x0D\x0A\xFF"s;
const std::string Target = "Data Files\\Meshes\\Vorel\\Vorel_Male1_Neck0.NIF";
const std::string Target_File = "Data Files/Meshes/Vorel/Vorel_Male1_Neck0.NIF";
const std::string Target_Temporary_File = Target_File + ".Vorel_Temp";
const std::string Marker = "Data Files\\Meshes\\Vorel\\Vorel_Error_Marker.nif";
const std::string Marker_File = "Data Files/Meshes/Vorel/Vorel_Error_Marker.nif";

// Every byte value, line-end and end-of-file bytes among them, over more than one block.
std::string Mesh_Bytes(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    return bytes.substr(0, size - 6) + "\x0D\x0A\x1A\x0A\x0D\x00"s;
}

std::string Miss_Lines(const std::string& source)
{
    return "Error! Could not find file: " + source +
           "\nCopying default file instead\nSee 'Vorel OXT Files\\Copy Errors.txt' for details\n\n";
}

std::string Miss_Entry(const std::string& source, const std::string& target)
{
    return "Could not find file: " + source + "\r\nTo replace file: " + target + "\r\n\r\n";
}

std::string Unread_Lines(const std::string& source)
{
    return "Error! Could not read file: " + source + "\nSee 'Vorel OXT Files\\Copy Errors.txt' for details\n\n";
}

std::string Unread_Entry(const std::string& source, const std::string& target)
{
    return "Could not read file: " + source + "\r\nTo replace file: " + target + "\r\n\r\n";
}

std::string Unwritten_Lines(const std::string& target)
{
    return "Error! Could not write file: " + target + "\nSee 'Vorel OXT Files\\Copy Errors.txt' for details\n\n";
}

std::string Unwritten_Entry(const std::string& source, const std::string& target)
{
    return "Could not write file: " + target + "\r\nWith file: " + source + "\r\n\r\n";
}

}  // namespace

class CopyMeshFile : public Scratch_Game {
protected:
    void SetUp() override
    {
        Scratch_Game::SetUp();
        Enter();
        Write("Data Files/Meshes/Vorel/Vorel_Error_Marker.nif", Marker_Bytes);
    }
    // Copies source over target; returns the console output. source_slot keeps the slot.
    std::string Copy(const std::string& source, const std::string& target = Target)
    {
        std::snprintf(source_slot, sizeof source_slot, "%s", source.c_str());
        Console_Capture capture;
        result = Copy_Mesh_File(source_slot, target.c_str());
        return capture.Text();
    }
    int result = -2;
    std::string Log() const { return Read("Vorel OXT Files/Copy Errors.txt").value_or("<missing>"); }
    std::string Target_Bytes() const { return Read(Target_File).value_or("<missing>"); }
    Text_Slot source_slot = {};
};

TEST_F(CopyMeshFile, CopiesEveryByteOverALongerTarget)
{
    std::filesystem::create_directories(Path("Data Files/Meshes/b"));
    for (size_t size : {size_t{6}, size_t{64 * 1024}, size_t{64 * 1024 + 1}, size_t{300001}}) {
        SCOPED_TRACE(size);
        const std::string mesh = Mesh_Bytes(size);
        Write("Data Files/Meshes/b/neck.nif", mesh);
        Write(Target_File, std::string(400000, 'x'));
        EXPECT_EQ(Copy("Data Files\\Meshes\\b\\neck.nif"), "");
        EXPECT_EQ(result, 0);
        EXPECT_EQ(Target_Bytes(), mesh);
        EXPECT_STREQ(source_slot, "Data Files\\Meshes\\b\\neck.nif");
        EXPECT_EQ(Read("Data Files/Meshes/b/neck.nif"), mesh);
        EXPECT_FALSE(Exists(Target_Temporary_File));
    }
    EXPECT_EQ(Log(), "");
}

TEST_F(CopyMeshFile, EmptySourceEmptiesTheTargetAndTheLogKeepsItsEntries)
{
    Write("Vorel OXT Files/Copy Errors.txt", "old entry\r\n\r\n");
    Write("Data Files/Meshes/empty.nif", "");
    Write(Target_File, "old mesh");
    EXPECT_EQ(Copy("Data Files\\Meshes\\empty.nif"), "");
    EXPECT_EQ(Target_Bytes(), "");
    EXPECT_EQ(Log(), "old entry\r\n\r\n");
}

TEST_F(CopyMeshFile, MissingSourceIsReportedLoggedAndReplacedByTheErrorMarker)
{
    Write("Vorel OXT Files/Copy Errors.txt", "old entry\r\n\r\n");
    Write(Target_File, "old mesh, longer than the marker");
    EXPECT_EQ(Copy("Data Files\\Meshes\\b\\gone.nif"), Miss_Lines("Data Files\\Meshes\\b\\gone.nif"));
    EXPECT_EQ(Log(), "old entry\r\n\r\n" + Miss_Entry("Data Files\\Meshes\\b\\gone.nif", Target));
    EXPECT_STREQ(source_slot, "Data Files\\Meshes\\Vorel\\Vorel_Error_Marker.nif");
    EXPECT_EQ(Target_Bytes(), Marker_Bytes);
    EXPECT_FALSE(Exists("Data Files/Meshes/b"));
}

TEST_F(CopyMeshFile, EmptySourcePathCountsAsMissing)
{
    EXPECT_EQ(Copy(""), Miss_Lines(""));
    EXPECT_EQ(Log(), Miss_Entry("", Target));
    EXPECT_STREQ(source_slot, "Data Files\\Meshes\\Vorel\\Vorel_Error_Marker.nif");
    EXPECT_EQ(Target_Bytes(), Marker_Bytes);
}

TEST_F(CopyMeshFile, MissesAcrossCallsAreAppendedInOrder)
{
    const std::string other = "Data Files\\Meshes\\Vorel\\Vorel_Fem1_Hair0.NIF";
    Copy("first.nif");
    Copy("Data Files\\second.nif", other);
    Write("Data Files/Meshes/found.nif", "found");
    Copy("Data Files\\Meshes\\found.nif");
    EXPECT_EQ(Copy("third.nif"), Miss_Lines("third.nif"));
    EXPECT_EQ(Log(), Miss_Entry("first.nif", Target) + Miss_Entry("Data Files\\second.nif", other) +
                         Miss_Entry("third.nif", Target));
    EXPECT_EQ(Read("Data Files/Meshes/Vorel/Vorel_Fem1_Hair0.NIF"), Marker_Bytes);
}

// An error-marker mesh that cannot stand in for a missing source is a copy that fails: the
// target keeps what it held, and both blocks are said and logged.
TEST_F(CopyMeshFile, MissingOrUnreadableErrorMarkerLeavesTheTargetAsItWas)
{
    struct Case {
        const char* what;
        void (*prepare)(const std::string& marker_path);
    };
    const Case cases[] = {
        {"a missing marker", [](const std::string& path) { std::filesystem::remove(path); }},
        {"a folder in its place",
         [](const std::string& path) {
             std::filesystem::remove(path);
             std::filesystem::create_directory(path);
         }},
        {"a marker the player may not read", [](const std::string& path) { chmod(path.c_str(), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(Target_File, "old mesh");
        Write("Vorel OXT Files/Copy Errors.txt", "");
        As_Bound_User bound(root);
        c.prepare(Path(Marker_File));
        EXPECT_EQ(Copy("gone.nif"), Miss_Lines("gone.nif") + Unread_Lines(Marker));
        EXPECT_EQ(result, -1);
        EXPECT_EQ(Log(), Miss_Entry("gone.nif", Target) + Unread_Entry(Marker, Target));
        EXPECT_EQ(Target_Bytes(), "old mesh");
        EXPECT_FALSE(Exists(Target_Temporary_File));
        std::filesystem::remove_all(Path(Marker_File));
        Write(Marker_File, Marker_Bytes);
    }
    EXPECT_FALSE(Exists("gone.nif"));
}

// A source that is there but cannot be read is no copy: the target is not touched.
TEST_F(CopyMeshFile, SourceThatCannotBeReadLeavesTheTargetAsItWas)
{
    std::filesystem::create_directories(Path("Data Files/Meshes/b/folder.nif"));
    Write("Data Files/Meshes/b/secret.nif", "a mesh");
    for (const std::string& source : {"Data Files\\Meshes\\b\\folder.nif"s, "Data Files\\Meshes\\b\\secret.nif"s}) {
        SCOPED_TRACE(source);
        Write(Target_File, "old mesh");
        Write("Vorel OXT Files/Copy Errors.txt", "");
        As_Bound_User bound(root);
        chmod(Path("Data Files/Meshes/b/secret.nif").c_str(), 0);
        EXPECT_EQ(Copy(source), Unread_Lines(source));
        EXPECT_EQ(result, -1);
        EXPECT_EQ(Log(), Unread_Entry(source, Target));
        EXPECT_EQ(Target_Bytes(), "old mesh");
        EXPECT_STREQ(source_slot, source.c_str());
        EXPECT_FALSE(Exists(Target_Temporary_File));
    }
}

// A list is a text that anyone may edit, and a plugin a stranger's: a path that leaves
// "Data Files\Meshes" is no mesh of the game. It is never looked at, and counts as missing.
TEST_F(CopyMeshFile, SourceOutsideTheMeshesFolderIsNeverReadAndCountsAsMissing)
{
    Write("secret.txt", "the player's own file");
    Write("Saves/secret.nif", "a save's neighbour");
    for (const std::string& source :
         {"Data Files\\Meshes\\..\\..\\secret.txt"s, "Data Files/Meshes/../../Saves/secret.nif"s, "secret.txt"s,
          Path("secret.txt"), "Data Files\\Meshes\\NUL"s, "Data Files\\Meshes\\b\\x.nif:stream"s}) {
        SCOPED_TRACE(source);
        Write(Target_File, "old mesh");
        Write("Vorel OXT Files/Copy Errors.txt", "");
        EXPECT_EQ(Copy(source), Miss_Lines(source));
        EXPECT_EQ(result, 0);
        EXPECT_EQ(Log(), Miss_Entry(source, Target));
        EXPECT_EQ(Target_Bytes(), Marker_Bytes);
        EXPECT_STREQ(source_slot, Marker.c_str());
    }
}

// A pipe, a device or a socket would hold the copy for ever, or fill the disk; a link to one
// is no better. Only a regular file is read, and the look at the others never waits.
TEST_F(CopyMeshFile, SourceThatIsNoRegularFileIsUnreadAndNeverWaitedFor)
{
    alarm(60);  // a copy that waits ends the test
    std::filesystem::create_directories(Path("Data Files/Meshes/b"));
    ASSERT_EQ(mkfifo(Path("Data Files/Meshes/b/pipe.nif").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", Path("Data Files/Meshes/b/zero.nif"));
    std::filesystem::create_symlink(Path("Data Files/Meshes/b/pipe.nif"), Path("Data Files/Meshes/b/to_pipe.nif"));
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", Path("Data Files/Meshes/b/socket.nif").c_str());
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    for (const std::string& source : {"Data Files\\Meshes\\b\\pipe.nif"s, "Data Files\\Meshes\\b\\zero.nif"s,
                                      "Data Files\\Meshes\\b\\to_pipe.nif"s, "Data Files\\Meshes\\b\\socket.nif"s}) {
        SCOPED_TRACE(source);
        Write(Target_File, "old mesh");
        Write("Vorel OXT Files/Copy Errors.txt", "");
        EXPECT_EQ(Copy(source), Unread_Lines(source));
        EXPECT_EQ(result, -1);
        EXPECT_EQ(Log(), Unread_Entry(source, Target));
        EXPECT_EQ(Target_Bytes(), "old mesh");
        EXPECT_FALSE(Exists(Target_Temporary_File));
    }
    // The error-marker mesh is read by the same rule.
    Remove(Marker_File);
    ASSERT_EQ(mkfifo(Path(Marker_File).c_str(), 0644), 0);
    EXPECT_EQ(Copy("Data Files\\Meshes\\b\\gone.nif"),
              Miss_Lines("Data Files\\Meshes\\b\\gone.nif") + Unread_Lines(Marker));
    EXPECT_EQ(Target_Bytes(), "old mesh");
    // A link to a regular mesh stays a source.
    Write("Data Files/Meshes/b/real.nif", "real mesh");
    std::filesystem::create_symlink(Path("Data Files/Meshes/b/real.nif"), Path("Data Files/Meshes/b/link.nif"));
    EXPECT_EQ(Copy("Data Files\\Meshes\\b\\link.nif"), "");
    EXPECT_EQ(Target_Bytes(), "real mesh");
    close(listener);
    alarm(0);
}

// A target that cannot be written is never a copy made: the copy answers -1, says so and
// logs it at every copy, whatever the cause, and the target keeps what it held.
TEST_F(CopyMeshFile, TargetThatCannotBeWrittenIsSaidLoggedAndKept)
{
    const std::string source = "Data Files\\Meshes\\found.nif";
    const std::string mesh = Mesh_Bytes(70000);
    for (const Unwritable_Case& c : Unwritable_Cases()) {
        SCOPED_TRACE(c.what);
        Write("Data Files/Meshes/found.nif", mesh);
        Write(Target_File, "old");
        Write("Vorel OXT Files/Copy Errors.txt", "");
        As_Bound_User bound(root);
        c.prepare(Path(Target_File));
        {
            File_Size_Limit disk(c.file_size_limit);
            EXPECT_EQ(Copy(source), Unwritten_Lines(Target));
            EXPECT_EQ(result, -1);
            EXPECT_EQ(Copy(source), Unwritten_Lines(Target));
        }
        EXPECT_EQ(Log(), Unwritten_Entry(source, Target) + Unwritten_Entry(source, Target));
        if (c.file_kept) {
            EXPECT_EQ(Target_Bytes(), "old");
        }
        EXPECT_FALSE(Exists(Target_Temporary_File));
        Forget_Unwritten_Files();
        std::filesystem::remove_all(Path("Data Files/Meshes/Vorel"));
        std::filesystem::create_directories(Path("Data Files/Meshes/Vorel"));
        Write("Data Files/Meshes/Vorel/Vorel_Error_Marker.nif", Marker_Bytes);
    }
}

// A mesh-set file that is a link to one of the game's own meshes: the copy replaces the link,
// and the game's mesh stays as it is.
TEST_F(CopyMeshFile, LinkInTheTargetsPlaceIsReplacedNotFollowed)
{
    Write("Data Files/Meshes/game.nif", "the game's own mesh");
    Write("Data Files/Meshes/found.nif", "found");
    std::filesystem::remove(Path(Target_File));
    std::filesystem::create_symlink(Path("Data Files/Meshes/game.nif"), Path(Target_File));
    EXPECT_EQ(Copy("Data Files\\Meshes\\found.nif"), "");
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(std::filesystem::is_symlink(Path(Target_File)));
    EXPECT_EQ(Target_Bytes(), "found");
    EXPECT_EQ(Read("Data Files/Meshes/game.nif"), "the game's own mesh");
}

// What a killed copy left beside the mesh sets goes at the next start, and nothing else.
TEST_F(CopyMeshFile, LeftoversBesideTheMeshSetsAreRemoved)
{
    Write(Target_Temporary_File, "half a mesh");
    Write("Data Files/Meshes/Vorel/Vorel_Fem1_Upleg0.NIF.Vorel_Temp", "half a mesh");
    Write("Data Files/Meshes/Vorel/Other.NIF.Vorel_Temp", "not ours");
    Write(Target_File, "old");
    Remove_Mesh_Set_Leftovers();
    EXPECT_FALSE(Exists(Target_Temporary_File));
    EXPECT_FALSE(Exists("Data Files/Meshes/Vorel/Vorel_Fem1_Upleg0.NIF.Vorel_Temp"));
    EXPECT_TRUE(Exists("Data Files/Meshes/Vorel/Other.NIF.Vorel_Temp"));
    EXPECT_EQ(Target_Bytes(), "old");
}

TEST_F(CopyMeshFile, MissingSourceAndUnwritableTargetGiveBothBlocks)
{
    EXPECT_EQ(Copy("gone.nif", "Nowhere\\x.nif"), Miss_Lines("gone.nif") + Unwritten_Lines("Nowhere\\x.nif"));
    EXPECT_EQ(result, -1);
    EXPECT_EQ(Log(), Miss_Entry("gone.nif", "Nowhere\\x.nif") +
                         Unwritten_Entry("Data Files\\Meshes\\Vorel\\Vorel_Error_Marker.nif", "Nowhere\\x.nif"));
    EXPECT_FALSE(Exists("Nowhere"));
    EXPECT_EQ(Read("Data Files/Meshes/Vorel/Vorel_Error_Marker.nif"), Marker_Bytes);
}

// Without the companion folder every copy that can be made is made; an entry meant for the
// log is lost, and that is said once.
TEST_F(CopyMeshFile, MissingCompanionFolderLosesOnlyTheLogEntries)
{
    Remove("Vorel OXT Files");
    Write("Data Files/Meshes/found.nif", "found");
    EXPECT_EQ(Copy("Data Files\\Meshes\\found.nif"), "");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Target_Bytes(), "found");
    // The console points to the log only where the log took the entry.
    const std::string miss = "Error! Could not find file: gone.nif\nCopying default file instead\n";
    EXPECT_EQ(Copy("gone.nif"), miss + "Error! Could not write file: Vorel OXT Files\\Copy Errors.txt\n\n");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Target_Bytes(), Marker_Bytes);
    EXPECT_EQ(Copy("gone.nif"), miss + "\n");
    Write(Target_File, "old");
    Make_Read_Only(Path(Target_File));
    As_Bound_User bound(root);
    EXPECT_EQ(Copy("Data Files\\Meshes\\found.nif"), "Error! Could not write file: " + Target + "\n\n");
    EXPECT_FALSE(Exists("Vorel OXT Files"));
}

TEST_F(CopyMeshFile, SourceThatIsTheTargetItselfIsLeftAsItIs)
{
    const std::string mesh = Mesh_Bytes(70000);
    Write(Target_File, mesh);
    std::filesystem::create_hard_link(Path(Target_File), Path("Data Files/Meshes/linked.nif"));
    for (const std::string& source :
         {Target, "DATA FILES\\meshes\\vorel\\vorel_male1_neck0.nif"s,
          "Data Files/Meshes/./Vorel//Vorel_Male1_Neck0.NIF"s, "Data Files\\Meshes\\linked.nif"s}) {
        SCOPED_TRACE(source);
        EXPECT_EQ(Copy(source), "");
        EXPECT_EQ(Target_Bytes(), mesh);
        EXPECT_STREQ(source_slot, source.c_str());
    }
    EXPECT_EQ(Log(), "");
    // A miss whose target is the error-marker mesh itself is reported, and the marker kept.
    const std::string marker = "Data Files\\Meshes\\Vorel\\Vorel_Error_Marker.nif";
    EXPECT_EQ(Copy("gone.nif", marker), Miss_Lines("gone.nif"));
    EXPECT_EQ(Log(), Miss_Entry("gone.nif", marker));
    EXPECT_EQ(Read("Data Files/Meshes/Vorel/Vorel_Error_Marker.nif"), Marker_Bytes);
}
