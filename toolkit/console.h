// The console layer: every message of the programs is one console line, and a file that a run
// meets again and again is named there once, through a memo of the paths said.
#pragma once

#include "toolkit/toolkit.h"

// ---------------------------------------------- console (console.cpp)

// Prints the pieces as one console line, then a line end and a flush.
int Print_Line(const char* first = "", const char* second = "", const char* third = "");

// The lines that point the user to a file: "See '" log "' for details" for an error log that
// took an entry, "See '" list "' for results" for a list, and "See the text files in the '"
// folder "' folder for results" for a folder of lists, named without the "\" it ends in.
int Print_Log_Pointer(const char* log);
int Print_List_Pointer(const char* list);
int Print_Folder_Pointer(const char* folder);

// A folder as the console names it: its path without the "\" it ends in.
int Name_Folder(Path_Slot& name, const char* folder);

// ---------------------------------------------- paths said once (said_once.cpp)

// A memo of the paths or names that the console has said, so that each is said once until its
// owner forgets the memo. A full memo keeps no more: what it could not keep is said each time.
struct Said_Paths {
    Path_Slot* paths;  // the owner's storage of capacity slots
    int capacity;
    int count;
    int round;  // how many times the memo has been forgotten
};

// 1 when memo holds path, else 0.
int Was_Said(const Said_Paths& memo, const char* path);

// Keeps path in memo, unless memo holds it already or is full.
int Keep_Said(Said_Paths& memo, const char* path);

// Prints first and path as one line and keeps path, unless memo holds it. 1 when it printed, else 0.
int Say_Once(Said_Paths& memo, const char* first, const char* path);

// Forgets every path of memo and begins its next round.
int Forget_Said(Said_Paths& memo);
