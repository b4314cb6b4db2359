// The rule for names read from saves, data files and lists, which come from strangers: a
// data-file name must name a file of "Data Files", and a mesh path a file below
// "Data Files\Meshes\", as Windows would open them, on every system.
#include "toolkit/lists.h"
#include "toolkit/toolkit.h"

#include "platform/letter_case.h"

#include <cstring>

namespace {

bool Is_Separator(char c) { return c == '\\' || c == '/'; }

// Names that Windows opens as devices in any folder, whatever extension follows them: a read of
// one waits on a serial port or the console for ever. "COM" and "LPT" take any digit, and the
// superscripts one to three, in cp1252 and in UTF-8.
constexpr const char* Device_Names[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
constexpr const char* Numbered_Devices[] = {"COM", "LPT"};
constexpr const char* Device_Numbers[] = {"0", "1", "2",    "3",    "4",    "5",        "6",        "7",
                                          "8", "9", "\xB9", "\xB2", "\xB3", "\xC2\xB9", "\xC2\xB2", "\xC2\xB3"};

bool Same_Folded(const char* text, size_t length, const char* upper)
{
    if (std::strlen(upper) != length) return false;
    for (size_t i = 0; i < length; ++i)
        if (Fold_Letter(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(upper[i])) return false;
    return true;
}

bool Is_Numbered_Device(const char* base, size_t length)
{
    for (const char* stem : Numbered_Devices) {
        if (length <= 3 || !Same_Folded(base, 3, stem)) continue;
        for (const char* number : Device_Numbers)
            if (Same_Folded(base + 3, length - 3, number)) return true;
    }
    return false;
}

// Windows takes a part as a device by what stands before its first dot, trailing spaces
// dropped: "nul", "CON.esp" and "Com1 .nif" all name devices.
bool Is_Device_Name(const char* part, size_t length)
{
    size_t base = 0;
    while (base < length && part[base] != '.') ++base;
    while (base > 0 && part[base - 1] == ' ') --base;
    for (const char* device : Device_Names)
        if (Same_Folded(part, base, device)) return true;
    return Is_Numbered_Device(part, base);
}

// Windows drops the dots and spaces that end a part, so a part of nothing else names the
// folder above ("..", ".. ") or the folder that holds it ("...", " ").
bool Is_Dots_And_Spaces(const char* part, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        if (part[i] != '.' && part[i] != ' ') return false;
    return true;
}

// A part of a path below a known folder, other than an empty part or "." (which stay where
// they are): a ":" would make it a drive or a stream of a file.
bool Is_Plain_Part(const char* part, size_t length)
{
    if (length == 0 || (length == 1 && part[0] == '.')) return true;
    if (std::memchr(part, ':', length) != nullptr) return false;
    return !Is_Dots_And_Spaces(part, length) && !Is_Device_Name(part, length);
}

// True when path begins with "Data Files\Meshes\", letter case and "/" for "\" alike.
bool Begins_In_Meshes(const char* path)
{
    for (size_t i = 0; i < std::strlen(Meshes_Folder); ++i) {
        const char c = Is_Separator(path[i]) ? '\\' : path[i];
        const unsigned char wanted = Fold_Letter(static_cast<unsigned char>(Meshes_Folder[i]));
        if (path[i] == '\0' || Fold_Letter(static_cast<unsigned char>(c)) != wanted) return false;
    }
    return true;
}

}  // namespace

int Is_Data_File_Name(const char* name)
{
    const size_t length = std::strlen(name);
    if (Is_Dots_And_Spaces(name, length)) return 0;  // the empty name too
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < ' ' || Is_Separator(name[i])) return 0;
    }
    return Is_Plain_Part(name, length) ? 1 : 0;
}

int Is_Mesh_Path(const char* path)
{
    if (!Begins_In_Meshes(path)) return 0;
    const char* part = path + std::strlen(Meshes_Folder);
    for (;;) {
        size_t length = 0;
        while (part[length] != '\0' && !Is_Separator(part[length])) ++length;
        if (!Is_Plain_Part(part, length)) return 0;
        if (part[length] == '\0') return 1;
        part += length + 1;
    }
}
