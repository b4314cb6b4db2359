// The console: every message is one line, ended and flushed at once, on standard output; and
// the lines that point the user to a log, a list or a folder of lists by its path.
#include "toolkit/console.h"
#include "toolkit/toolkit.h"

#include <cstdio>
#include <cstring>

int Print_Line(const char* first, const char* second, const char* third)
{
    std::fputs(first, stdout);
    std::fputs(second, stdout);
    std::fputs(third, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    return 0;
}

int Print_Log_Pointer(const char* log) { return Print_Line("See '", log, "' for details"); }

int Print_List_Pointer(const char* list) { return Print_Line("See '", list, "' for results"); }

int Name_Folder(Path_Slot& name, const char* folder)
{
    Join_Text(name, Path_Slot_Size, folder);
    const size_t length = std::strlen(name);
    if (length > 0 && name[length - 1] == '\\') name[length - 1] = '\0';
    return 0;
}

int Print_Folder_Pointer(const char* folder)
{
    Path_Slot name;
    Name_Folder(name, folder);
    return Print_Line("See the text files in the '", name, "' folder for results");
}
