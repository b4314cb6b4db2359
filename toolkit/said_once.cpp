// The memo of paths said on the console: a run loads every data file again and again and opens
// the copy log at every copy, and the player needs to hear of each file that failed once. Owns
// no memo: each owner keeps its own and decides when it is forgotten.
#include "toolkit/console.h"
#include "toolkit/toolkit.h"

#include <cstring>

int Was_Said(const Said_Paths& memo, const char* path)
{
    for (int i = 0; i < memo.count; ++i)
        if (std::strcmp(memo.paths[i], path) == 0) return 1;
    return 0;
}

int Keep_Said(Said_Paths& memo, const char* path)
{
    if (!Was_Said(memo, path) && memo.count < memo.capacity) Join_Text(memo.paths[memo.count++], Path_Slot_Size, path);
    return 0;
}

int Say_Once(Said_Paths& memo, const char* first, const char* path)
{
    if (Was_Said(memo, path)) return 0;
    Keep_Said(memo, path);
    Print_Line(first, path);
    return 1;
}

int Forget_Said(Said_Paths& memo)
{
    memo.count = 0;
    ++memo.round;
    return 0;
}
