// The scripted stand-in of the platform layer: real files, answers that the test may change.
// Paths are taken as they are spelled, with "\" as "/"; no letter-case search.
#include "tests/support/scripted_platform.h"

#include "platform/platform.h"

#include <sys/stat.h>

// Left empty, no call is scripted.
std::function<bool(const Platform_Call&)> Platform_Script;

namespace {

std::string Posix_Path(const char* path)
{
    std::string posix = path;
    for (char& c : posix)
        if (c == '\\') c = '/';
    return posix;
}

bool Scripted_Failure(const std::string& what, const char* path)
{
    // True only when a script is set and it answers true for this call.
    return Platform_Script && Platform_Script(Platform_Call{what, path});
}

}  // namespace

void Os_Sleep(int) {}

int Os_File_Exists(const char* path)
{
    // The script's answer is ignored here; it runs only so that it can change the files before the
    // check.
    Scripted_Failure("exists", path);
    struct stat info;
    return stat(Posix_Path(path).c_str(), &info) == 0 ? 1 : 0;
}

std::FILE* Os_Open_File(const char* path, const char* mode)
{
    // The mode is part of the call's name, as in "open rb", so a script can fail reads and appends
    // separately.
    if (Scripted_Failure(std::string("open ") + mode, path)) return nullptr;
    struct stat info;
    const std::string posix = Posix_Path(path);
    // A directory is refused here, because fopen may succeed on one.
    if (stat(posix.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return nullptr;
    return std::fopen(posix.c_str(), mode);
}

long long Os_File_Size(std::FILE* file)
{
    struct stat info;
    // Gives -1 when fstat fails.
    return fstat(fileno(file), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

// Always answers that the two paths are different files.
int Os_Same_File(const char*, const char*) { return 0; }

int Os_Replace_File(const char* temporary_path, const char* path)
{
    // Gives 0 when the rename succeeds and -1 when it fails.
    return std::rename(Posix_Path(temporary_path).c_str(), Posix_Path(path).c_str()) == 0 ? 0 : -1;
}

int Os_Remove_File(const char* path) { return std::remove(Posix_Path(path).c_str()) == 0 ? 0 : -1; }

// Removes nothing and reports success.
int Os_Remove_Files_Ending_In(const char*, const char*) { return 0; }
