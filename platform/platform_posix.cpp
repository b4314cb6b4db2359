// The platform layer on POSIX systems. A game folder copied from Windows keeps the
// letter case of its files as they were made, and a copy onto a POSIX disk names them in
// UTF-8 where the game spells them in its Windows code page, so every component of a path
// that does not exist as written is looked for in other letter case, then in the code pages.
#include "platform/platform.h"

#include "platform/code_pages.h"
#include "platform/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

bool Exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// Sets entry to what stands in folder for component: the component itself when it exists as
// written; else an entry that differs from it only in ASCII letter case; else the component
// read in each of the game's code pages in turn and written in UTF-8, as written or in other
// letter case. False when nothing does.
bool Find_Component(const std::string& folder, const std::string& component, std::string& entry)
{
    entry = component;
    if (Exists(folder + component) || Find_Entry_Without_Case(folder, component, entry)) return true;
    for (int page = 0; page < Code_Page_Count; ++page) {
        std::string read;
        if (!Code_Page_Name_In_Utf8(page, component, read)) continue;
        entry = read;
        if (Exists(folder + read) || Find_Entry_Without_Case(folder, read, entry)) return true;
    }
    return false;
}

// The path as this system spells it: "\" becomes "/", and each component takes the spelling
// of the entry that stands for it. A component that matches nothing keeps its spelling, byte
// for byte, so a new file gets the name given; the components after it are not looked for.
std::string Resolve_Path(const char* path)
{
    // Most paths exist as written: one look at the whole path, not one per component, for
    // the thousands of loads of a run.
    std::string as_written = path;
    for (char& c : as_written)
        if (c == '\\') c = '/';
    if (Exists(as_written)) return as_written;
    std::string resolved;
    std::string component;
    bool searching = true;
    for (const char* c = path;; ++c) {
        if (*c != '\0' && *c != '\\' && *c != '/') {
            component += *c;
            continue;
        }
        if (searching && !component.empty() && component != "." && component != "..") {
            std::string entry;
            if (Find_Component(resolved, component, entry))
                component = entry;
            else
                searching = false;
        }
        resolved += component;
        component.clear();
        if (*c == '\0') break;
        resolved += '/';
    }
    return resolved;
}

}  // namespace

void Os_Sleep(int milliseconds)
{
    if (milliseconds <= 0) return;
    timespec wait{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {}
}

int Os_File_Exists(const char* path)
{
    if (path == nullptr || path[0] == '\0') return 0;
    return Exists(Resolve_Path(path)) ? 1 : 0;
}

namespace {

// What a binary stdio mode asks of open(2). The open never waits: a pipe with no writer, a
// serial line or a terminal would hold a read-open, or a read, for ever.
struct Open_Mode {
    const char* mode;
    int flags;
};

constexpr Open_Mode Open_Modes[] = {
    {"rb", O_RDONLY},
    {"wb", O_WRONLY | O_CREAT | O_TRUNC},
    {"ab", O_WRONLY | O_CREAT | O_APPEND},
    {"r+b", O_RDWR},
};

constexpr int Never_Wait = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// The descriptor of a regular file at path, opened without waiting, then made to wait on its
// reads and writes as usual; -1 for anything else (a folder, a device, a pipe, a socket).
int Open_Regular_File(const std::string& path, int flags)
{
    const int descriptor = open(path.c_str(), flags | Never_Wait, 0666);
    if (descriptor == -1) return -1;
    struct stat info;
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) ||
        fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) == -1) {
        close(descriptor);
        return -1;
    }
    return descriptor;
}

}  // namespace

std::FILE* Os_Open_File(const char* path, const char* mode)
{
    if (path == nullptr || path[0] == '\0' || mode == nullptr) return nullptr;
    for (const Open_Mode& entry : Open_Modes) {
        if (std::strcmp(entry.mode, mode) != 0) continue;
        const int descriptor = Open_Regular_File(Resolve_Path(path), entry.flags);
        if (descriptor == -1) return nullptr;
        std::FILE* file = fdopen(descriptor, mode);
        if (file == nullptr) close(descriptor);
        return file;
    }
    return nullptr;
}

long long Os_File_Size(std::FILE* file)
{
    struct stat info;
    if (file == nullptr || fstat(fileno(file), &info) != 0) return -1;
    return static_cast<long long>(info.st_size);
}

int Os_Same_File(const char* first_path, const char* second_path)
{
    struct stat first;
    struct stat second;
    if (first_path == nullptr || second_path == nullptr || first_path[0] == '\0' || second_path[0] == '\0') return 0;
    if (stat(Resolve_Path(first_path).c_str(), &first) != 0) return 0;
    if (stat(Resolve_Path(second_path).c_str(), &second) != 0) return 0;
    return (first.st_dev == second.st_dev && first.st_ino == second.st_ino) ? 1 : 0;
}

int Os_Replace_File(const char* temporary_path, const char* path)
{
    if (temporary_path == nullptr || path == nullptr || temporary_path[0] == '\0' || path[0] == '\0') return -1;
    // rename replaces the entry of path, whatever it is: a link is replaced, not followed.
    return std::rename(Resolve_Path(temporary_path).c_str(), Resolve_Path(path).c_str()) == 0 ? 0 : -1;
}

int Os_Remove_File(const char* path)
{
    if (path == nullptr || path[0] == '\0') return -1;
    return unlink(Resolve_Path(path).c_str()) == 0 ? 0 : -1;
}

int Os_Remove_Files_Ending_In(const char* folder, const char* ending)
{
    if (folder == nullptr || ending == nullptr || ending[0] == '\0') return 0;
    std::string found = folder[0] == '\0' ? "." : Resolve_Path(folder);
    if (found.back() != '/') found += '/';
    DIR* dir = opendir(found.c_str());
    if (dir == nullptr) return 0;
    const size_t ending_length = std::strlen(ending);
    int removed = 0;
    while (const dirent* entry = readdir(dir)) {
        const size_t length = std::strlen(entry->d_name);
        if (length <= ending_length || std::strcmp(entry->d_name + length - ending_length, ending) != 0) continue;
        if (unlink((found + entry->d_name).c_str()) == 0) ++removed;
    }
    closedir(dir);
    return removed;
}
