// The rule for names read from saves, plugins and lists: what Windows would take as a file of
// "Data Files", or a file below "Data Files\Meshes", passes; what it would take as a device, a
// stream or a file elsewhere does not, on every system.
#include "toolkit/lists.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace {

struct Name_Case {
    std::string name;
    int passes;
};

}  // namespace

TEST(IsDataFileName, TakesPlainFileNamesAndNothingThatLeadsElsewhere)
{
    const Name_Case cases[] = {
        // Names that games and mods use.
        {"Morrowind.esm", 1},
        {"Tamriel_Data.esm", 1},
        {"Better Bodies.esp", 1},
        {"OAAB_Cells.ESP", 1},
        {"Pair.esp.abc", 1},
        {"Caf\xe9.esp", 1},
        {"\xcf\xeb\xe0\xe3\xe8\xed.esp", 1},  // cp1251
        {"ab", 1},
        {".hidden.esp", 1},
        {"x.esp.", 1},
        {"Console.esp", 1},
        {"NULL.esp", 1},
        {"COM10.esp", 1},
        {"COM.esp", 1},
        {"LPT.esp", 1},
        {"CONIN.esp", 1},
        {"AUXILIARY.esm", 1},
        // Paths, drives and streams.
        {"..\\..\\..\\x.esp", 0},
        {"../x.esp", 0},
        {"Saves\\z.esp", 0},
        {"sub/x.esp", 0},
        {"C:x.esp", 0},
        {"x.esp:stream", 0},
        {"\\\\server\\share\\x.esp", 0},
        // Nothing, or the folder itself or the one above.
        {"", 0},
        {".", 0},
        {"..", 0},
        {"...", 0},
        {" ", 0},
        {". .", 0},
        // Control characters.
        {"B\n.esp", 0},
        {"x\x01.esp", 0},
        {"tab\t.esp", 0},
        // Windows devices, in any case, with any extension or trailing spaces.
        {"CON", 0},
        {"con.esp", 0},
        {"NUL", 0},
        {"Nul.esm", 0},
        {"PRN.esp", 0},
        {"AUX", 0},
        {"COM1.esm", 0},
        {"com9", 0},
        {"COM0.esp", 0},
        {"LPT1", 0},
        {"lpt3.esp.bak", 0},
        {"NUL .esp", 0},
        {"CONIN$", 0},
        {"conout$.esp", 0},
        {"COM\xb9.esp", 0},      // superscript one in cp1252
        {"LPT\xc2\xb2.esp", 0},  // superscript two in UTF-8
    };
    for (const Name_Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Is_Data_File_Name(c.name.c_str()), c.passes);
    }
}

TEST(IsMeshPath, TakesPathsBelowTheMeshesFolderOnly)
{
    const Name_Case cases[] = {
        // Paths that the lists carry.
        {"Data Files\\Meshes\\b\\B_N_Dark Elf_M_Head_01.nif", 1},
        {"Data Files\\Meshes\\Vorel\\Vorel_Error_Marker.nif", 1},
        {"data files\\MESHES\\x.NIF", 1},
        {"Data Files/Meshes/b/x.nif", 1},
        {"Data Files\\Meshes\\.\\b\\x.nif", 1},
        {"Data Files\\Meshes\\b\\\\x.nif", 1},
        {"Data Files\\Meshes\\...x.nif", 1},
        {"Data Files\\Meshes\\b\\Caf\xe9.nif", 1},
        {"Data Files\\Meshes\\Console\\x.nif", 1},
        {"Data Files\\Meshes\\", 1},  // no file, but nowhere else either
        // Out of the folder.
        {"Data Files\\Meshes\\..\\..\\secret.txt", 0},
        {"Data Files\\Meshes\\b\\..\\x.nif", 0},
        {"Data Files/Meshes/../x.nif", 0},
        {"Data Files\\Meshes\\.. \\x.nif", 0},
        {"Data Files\\Meshes\\...\\x.nif", 0},
        {"Data Files\\Meshes\\b\\..", 0},
        {"Data Files\\Meshes\\ ", 0},
        {"Data Files\\x.nif", 0},
        {"Data Files\\MeshesX\\x.nif", 0},
        {"Data Files\\Meshes", 0},
        {"Meshes\\x.nif", 0},
        {"", 0},
        // Roots, drives, UNC and device paths, streams.
        {"/etc/hostname", 0},
        {"\\etc\\hostname", 0},
        {"C:\\windows\\win.ini", 0},
        {"Z:\\etc\\hostname", 0},
        {"\\\\?\\Z:\\etc\\hostname", 0},
        {"\\\\server\\share\\x.nif", 0},
        {"\\\\.\\COM1", 0},
        {".\\Data Files\\Meshes\\x.nif", 0},
        {"Data Files\\Meshes\\x:stream.nif", 0},
        {"Data Files\\Meshes\\C:\\x.nif", 0},
        // A device in any part.
        {"Data Files\\Meshes\\COM1", 0},
        {"Data Files\\Meshes\\aux.nif", 0},
        {"Data Files\\Meshes\\sub\\NUL.nif", 0},
        {"Data Files\\Meshes\\con\\x.nif", 0},
        {"Data Files\\Meshes\\LPT9 .nif", 0},
    };
    for (const Name_Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Is_Mesh_Path(c.name.c_str()), c.passes);
    }
}
