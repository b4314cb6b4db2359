// The mesh-set layer: the body-part lookup that finds an ID's mesh in the data files, the copy
// of one mesh over a file of the mod's mesh set with the error-marker mesh in place of a
// missing one, and the search of a race list for the eleven body-part meshes of a race.
#pragma once

#include "toolkit/text_files.h"
#include "toolkit/toolkit.h"

// ---------------------------------------------- body-part lookup (body_part_lookup.cpp)

// The list index of the first data file, in list order, that holds id (letter case ignored)
// followed by one byte and "MODL", or -1. Loads the data files afresh on every call.
int Find_ID_In_Data_Files(const char* id);

// lead (a mark, or nothing), "Data Files\Meshes\" and a "MODL" value into out. Returns 0, or
// -1 with out all zero when they do not fit a slot or the path is not a mesh path (Is_Mesh_Path).
int Build_Mesh_Path(Text_Slot& out, const char* lead, const char* value);

// Find_ID_In_Data_Files, then out is lead and the mesh path of the ID's "MODL" value, built by
// Build_Mesh_Path, which refuses it as not found (-1); an ID that no data file holds leaves out
// as it was. Search_Pos is 0 on return.
int Find_Mesh_Path(const char* id, Text_Slot& out, const char* lead = "");

// ---------------------------------------------- mesh copy and mesh set (mesh_copy.cpp, mesh_set.cpp)

// Copies the mesh at source whole over target. A source that is missing or no mesh path is
// said on the console and in the copy error log, and source becomes the error-marker mesh,
// which is copied instead. Returns 0, or -1, said the same way, when the source could not be
// read or the target written; the target then keeps what it held.
int Copy_Mesh_File(Text_Slot& source, const char* target);

// Fills table with the thirteen mesh-set file names of one sex, in set order.
int Fill_Mesh_Set(Mesh_Set_Table& table, int female);

// What the copies of one change of the mesh set came to.
struct Mesh_Set_Change {
    int written;  // targets that now hold their mesh
    int failed;   // targets that could not be written
};

// Removes what a killed copy may have left beside the files of both mesh sets.
int Remove_Mesh_Set_Leftovers();

// Copy_Mesh_File, counted in change.
int Copy_Into_Mesh_Set(Text_Slot& source, const char* target, Mesh_Set_Change& change);

// Reads the eleven body-part meshes that follow a race row's name in list and copies each over
// its file of set as soon as it is read.
int Copy_Race_Row_Meshes(Text_In& list, Mesh_Set_Table& set, Mesh_Set_Change& change);

// The lines that close a change of the mesh set, and the one that fits change: changed when
// every copy was made, not wholly changed when some could not be, not changed when none was.
struct Change_Lines {
    const char* changed;
    const char* not_wholly_changed;
    const char* not_changed;
};
const char* Change_Line(const Mesh_Set_Change& change, const Change_Lines& lines);

// ---------------------------------------------- race-list search (race_search.cpp)

// How a race-list search passes over a line that is not the race's. The two find the same line
// in every list that the race lister writes and differ only on a list edited by hand, with
// over-long fields or lines or a NUL in a race name; each program keeps its own reading, since
// on such a list it decides which meshes the program copies.
enum Race_Search {
    // The line's eleven fields, then its rest up to 99 characters; the race name is compared
    // up to a NUL in it. Player appearance.
    Race_Search_Field_By_Field,
    // The rest of the line whole, however long, an empty rest ending the search; the race name
    // is compared in its whole length. The partner monitor.
    Race_Search_Whole_Lines,
};

// Reads list from its first line for the first line whose first field is race, exactly, and
// copies its eleven body-part meshes over set as Copy_Race_Row_Meshes does. Returns 0, or -1
// when no line holds the race; an empty race and a first field that the list's end cuts off
// are held by none.
int Copy_Race_Meshes(Text_In& list, const char* race, Race_Search search, Mesh_Set_Table& set, Mesh_Set_Change& change);
