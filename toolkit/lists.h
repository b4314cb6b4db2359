// The list layer: the lists that pass between the programs, their formats and names, the
// data-file list with the load of a data file by its name, the NPC lists, and what every run
// does at its start and end. Names read from saves, data files and lists are checked here.
#pragma once

#include "toolkit/text_files.h"
#include "toolkit/toolkit.h"

#include <initializer_list>

// ---------------------------------------------- names read from outside (outside_names.cpp)

// Saves, data files and lists come from strangers, and a name read from them must not lead a
// program out of its folders. Windows is the measure on every system: what it would open as a
// device, a stream or a file of another folder is refused everywhere.

// 1 when name is a plain file name for "Data Files": not empty, no "\", "/", ":" or control
// character, not of dots and spaces only, not a Windows device name ("NUL", "CON.esp"). Else 0.
int Is_Data_File_Name(const char* name);

// 1 when path lies inside "Data Files\Meshes\" as Windows takes it (letter case and "/" for "\"
// alike), with no part after that folder holding ":", of dots and spaces only or a device name.
int Is_Mesh_Path(const char* path);

// ---------------------------------------------- list formats (list_formats.cpp)

// The lists that one program writes and another reads; each line ends with List_Line_End.
// Every delimiter and order of fields is here:
//   data-file list  the number of names, then one name a line, latest-loaded data file first
//   census list     data-file name "*" number of NPCs
//   NPC list        ID "<" head ">" hair "<" race ">" sex "<" full name
//   mesh list       the same, head and hair as mesh paths; the merged NPC list holds them all
//   race list       the race name and the eleven body-part meshes, each followed by "*"
constexpr char Census_Name_End = '*';
constexpr char NPC_ID_End = '<';
constexpr char NPC_Head_End = '>';
constexpr char NPC_Hair_End = '<';
constexpr char NPC_Race_End = '>';
constexpr char NPC_Sex_End = '<';
constexpr char Race_Field_End = '*';
constexpr const char* Male_Sex_Field = "0";
constexpr const char* Female_Sex_Field = "1";

// A line that holds one text: a name of the data-file list, or its count.
int Write_List_Line(Text_Out& list, const char* text);
int Write_Count_Line(Text_Out& list, int count);
int Read_List_Line(Text_In& list, Text_Slot& line);  // returns the characters stored

int Write_Census_Line(Text_Out& census, const char* name, int npc_count);  // and flush
int Read_Census_Name(Text_In& census, Text_Slot& name);
int Read_Census_Count(Text_In& census);  // the rest of the line, as a number

// One NPC line, as its writers hold its fields.
struct NPC_Line_Fields {
    const char* id;
    const char* head;
    const char* hair;
    const char* race;
    const char* sex;
    const char* name;
};

int Write_NPC_Line(Text_Out& list, const NPC_Line_Fields& line);  // and flush
int Read_NPC_ID(Text_In& list, Text_Slot& id);                    // returns the characters stored
// The fields after the ID, each up to its own delimiter, the full name up to the line end.
int Read_NPC_Fields(Text_In& list, Text_Slot& head, Text_Slot& hair, Text_Slot& race, Text_Slot& sex, Text_Slot& name);

int Write_Race_Row(Text_Out& list, const char* const (&fields)[Race_Row_Slots]);
int Read_Race_Field(Text_In& list, Text_Slot& field);  // returns the characters stored

// The value of text as atoi reads it: leading blanks, an optional sign, decimal digits;
// 0 without digits. Saturates instead of overflowing.
int Parse_Int(const char* text);

// The lists that a run has named so far, in data-file list order: each data file's name and
// its NPC list. The first 275 are kept; a list named after them is named by the plain rule.
struct Named_Lists {
    Text_Slot names[Max_Data_Files];
    Path_Slot npc_lists[Max_Data_Files];
    int count;
};

// The NPC list and the mesh list of the run's next data file, whose name must pass
// Check_Data_File_Name: the folder, the name less its last four characters (its extension) and
// " NPC List.txt" or " Mesh List.txt", or, when another data file's list named earlier in the
// run has that name, the whole name and, if need be, a number.
int Name_Data_File_Lists(Named_Lists& named, const char* data_file_name, Path_Slot& npc_list, Path_Slot& mesh_list);

// ---------------------------------------------- data-file list (data_file_list.cpp)

// Reads "Vorel OXT Files\Vorel_Data_File_List.txt" into Data_File_Count and Data_File_Names.
int Read_Data_File_List();

// Stores the lines of list, from where it stands, in Data_File_Names from slot 0 on, up to
// the read that meets the end; that read's line is not stored. Stops when the table is full.
int Read_Names_Into_Table(Text_In& list);

// How many data files of the name table a walk over it takes: the list's count, kept within
// the table (0 for a list without names).
int Data_Files_Listed();

// 0 when name is a data-file name that may be used (Is_Data_File_Name). Else -1, and the name
// is said at its first meeting in the run: "Error! Not a file name in 'Data Files', not read: "
// and the name. Nothing is read, written or removed for such a name.
int Check_Data_File_Name(const char* name);

// Loads data file index of the name table, or the data file of a name read elsewhere:
// Data_File_Path becomes "Data Files\" and its name, and Search_Pos 0. A missing data file is
// said at its first load in the run, "Error! Could not find data file: " and its path, and reads
// as empty; so does a name that Check_Data_File_Name refuses, which is not looked for.
int Load_Data_File(int index);
int Load_Data_File_Named(const char* name);

// Forgets the data files said missing or refused, so that the next load of each says it again.
int Forget_Missing_Data_Files();

// ---------------------------------------------- NPC lists (npc_list.cpp)

// Reads the NPC list at path into the NPC field tables, one row a line from row 0 on, at most
// Max_NPC_Rows. Returns the number of rows that hold a line of the list.
int Read_NPC_List(const char* path);

// ---------------------------------------------- a run's start and end (run_start.cpp, idle.cpp)

// The programs as the user knows them, to name the one that writes a missing list.
constexpr const char* Data_File_Lister = "data-file-lister";
constexpr const char* NPC_Lister = "npc-lister";
constexpr const char* Mesh_Lister = "mesh-lister";
constexpr const char* Race_Lister = "race-lister";

// What every worker does first: begins the run's memo of missing data files afresh and answers
// 0 when the working folder holds "Data Files" or "Saves". Elsewhere it says in one line to
// start the program from the game's root folder and answers -1; the worker then writes nothing.
int Begin_Run_In_Game_Folder();

// Says each of folders (paths ending in "\", an outer folder before those inside it) that is
// missing and not inside the one said last, in one line a folder: "Error! Missing folder '"
// folder "': it comes with the mod, install the mod again". Makes none. Returns how many were said.
int Report_Missing_Folders(std::initializer_list<const char*> folders);

// Prints "Error! '", list, "' is missing or lists nothing: run ", program, " first".
int Report_Run_First(const char* list, const char* program);

// 1 when list holds no character (a list that could not be opened holds none), else 0. The
// list is rewound.
int Lists_Nothing(Text_In& list);

// Puts the toolkit back as at process start, for a harness that runs many inputs in one
// process: the buffer and its settings, every memo of files said, and the state of toolkit.h.
int Reset_Toolkit_State();

// What every program does once its worker has returned: sleep 5000 ms at a time for ever,
// so the console keeps the run's lines until the user closes it.
[[noreturn]] void Idle_For_Ever();
