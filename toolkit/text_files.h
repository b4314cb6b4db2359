// The text-file layer: how the programs open files, read text lists with CR LF on disk as one
// line end, write lists and logs with CR LF on every system, and write a file whole, so that a
// failure or a kill never leaves one cut short.
#pragma once

#include "toolkit/toolkit.h"

#include <cstdio>

// ---------------------------------------------- opens and text lists read (text_files.cpp)

// Opens a file for reading in binary mode; a missing file is not created. Null when it
// cannot be opened.
std::FILE* Open_For_Reading(const char* path);

// Opens a file with a binary stdio mode that neither creates nor truncates it ("rb", "r+b"),
// a missing file whose folder exists first created empty: the lists that pass between the
// programs, and the partner files shared with the game side. Null when it cannot be opened.
std::FILE* Open_Or_Create(const char* path, const char* mode);

// Every line of a text list ends with it, CR LF on disk.
constexpr char List_Line_End = '\n';

// A list read in text mode: a CR LF pair reads as one line end. The reader keeps its own
// look-ahead and never pushes a character back into the stream.
struct Text_In {
    std::FILE* file;
    int at_end;    // 1 once a read has met the end; every later read yields an empty field
    int ahead[2];  // bytes read from the file and not yet taken, the next one first
    int ahead_count;
};

int Open_Text_In(Text_In& in, const char* path);  // creates a missing list in an existing folder
int Close_Text_In(Text_In& in);
int Rewind_Text_In(Text_In& in);  // back to the start, end state cleared
int Peek_Text_In(Text_In& in);    // the next character, not taken; -1 at the end

// Reads one field up to delimiter into out, at most capacity - 1 characters, always
// terminated. The delimiter is consumed only when met within those characters; a longer
// field's rest is what the next read takes. Returns the number of characters stored.
int Read_Field(Text_In& in, char delimiter, char* out, int capacity);
int Read_Field(Text_In& in, char delimiter, Text_Slot& out);

// Passes over the rest of the current line, however long, in pieces of Line_Piece_Size - 1
// characters. Returns 1 when the rest held a character, 0 at the end of the list or on an
// empty rest.
constexpr int Line_Piece_Size = 500;
int Skip_Line(Text_In& in);

// 1 when the field just read, of length characters, is wanted exactly, in its whole length (a
// NUL read into the field counts as one of its characters), else 0.
int Is_Whole_Field(const char* field, int length, const char* wanted);

// ---------------------------------------------- files written whole (whole_files.cpp)

// A file written whole (a list, a copy over the mesh set) is written beside its name, under
// that name followed by Temporary_Ending, and put in its place only once every byte has
// reached the disk. Each program removes what a killed run of it left beside its files when
// it starts.
constexpr const char* Temporary_Ending = ".Vorel_Temp";
constexpr int Temporary_Path_Size = Path_Slot_Size + 12;
using Temporary_Path = char[Temporary_Path_Size];

// The name that path's new content is written under before it takes path's place.
int Name_Temporary_File(Temporary_Path& out, const char* path);

// 1 when path names a file that is there but cannot be written now (read-only, held by another
// program, a folder), which the programs never replace; 0 when it can be written or is missing.
int Refuses_Writes(const char* path);

// Closes a file that was written: 0 when every byte written reached it, else -1.
int Close_Written_File(std::FILE* file);

// Puts the temporary file of path in path's place; removes it when that fails. 0, or -1.
int Put_Temporary_In_Place(const char* path);

// Removes what a killed run may have left beside the file at path, or beside any file in
// folder (a path ending in "\").
int Remove_Leftover_Of(const char* path);
int Remove_Leftovers_In(const char* folder);

// ---------------------------------------------- text lists and logs written (text_out.cpp)

// A list or log written in text mode: every "\n" reaches the disk as CR LF. A file that
// cannot be opened, or a write to it that fails, is said on the console once a round of the
// memo of unwritten files (Forget_Unwritten_Files); the program goes on without it.
struct Text_Out {
    std::FILE* file;    // null when the file could not be opened
    Path_Slot path;     // as given to the open, to name the file when it cannot be written
    int failed;         // 1 once the file could not be opened or a write to it failed
    int whole;          // 1 when written beside path and put in its place at the close
    int failure_round;  // the round of Forget_Unwritten_Files in which the failure was last said
};

int Open_Text_Out(Text_Out& out, const char* path, int append);  // truncates unless append
// Opens a list that is written whole: path keeps what it held until the close puts the new
// content in its place, and for good when anything meant for it was lost. A file at path that
// refuses writes is said at once.
int Open_Whole_Text_Out(Text_Out& out, const char* path);
// Closes a list opened whole without putting it in place: all of it written, it stays under
// its temporary name to be read back and 0 is returned; else it is removed and -1 returned.
int Close_Text_Out_Beside(Text_Out& out);
// Opens a log for appending, created when missing. A log that cannot be opened is said only
// when an entry is written to it: a log that has nothing to take has lost nothing.
int Open_Log_For_Appending(Text_Out& log, const char* path);
// The writes and the close answer 0, or -1 once anything meant for the file was lost.
int Close_Text_Out(Text_Out& out);
int Write_Text(Text_Out& out, const char* text);
int Write_Line(Text_Out& out, const char* first, const char* second = "", const char* third = "");  // and flush

// Prints "Error! Could not write file: " and path, unless that was said of path since the
// last Forget_Unwritten_Files. Returns 1 when it printed, else 0.
int Say_Unwritten_File_Once(const char* path);
// Prints it whether said before or not, and keeps path among the files said.
int Say_Unwritten_File_Always(const char* path);
// Begins a new round of the memo: every file is said again at its next failure.
int Forget_Unwritten_Files();
