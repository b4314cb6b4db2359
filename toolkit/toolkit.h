// The shared data-file toolkit, linked into every program: what all of its layers share, the
// limits, the slot types and their one bounded copy, the files the programs share and the
// process-wide state. Each layer above has a header of its own, each on the ones below it:
//   console.h      the console's lines, and the paths that a run says once
//   text_files.h   the opens, text lists read and written, files written whole
//   file_buffer.h  the file buffer and its searches
//   records.h      records and their subrecord values
//   lists.h        names read from outside, the list formats, the data-file and NPC lists, and
//                  a run's start, end and reset
//   mesh_set.h     the body-part lookup, the mesh copy, the mesh set and the race-list search
#pragma once

#include <cstddef>
#include <cstdint>

// ---------------------------------------------- limits and types (this header)

constexpr int Text_Slot_Size = 100;  // a slot holds at most 99 characters and a NUL
constexpr int Text_Slot_Chars = Text_Slot_Size - 1;
// The longest data-file name that the data-file list takes. A reader takes at most 99
// characters a line and consumes the line end only within them, so a name of 99 characters
// would read back as that name and an empty line.
constexpr int Longest_Data_File_Name = Text_Slot_Chars - 1;
constexpr int Path_Slot_Size = 160;  // paths built from a data-file name of up to Longest_Data_File_Name
constexpr int Max_Data_Files = 275;
constexpr int Max_NPC_Rows = 4000;
constexpr int Max_Races = 300;  // rows of one sex's race list
constexpr int Scratch_Slot_Count = 5;

// The body parts that the lists carry, by their "BYDT" part numbers: Neck to Upperleg, in
// that order. Head (0) and hair (1) come from an NPC's own "BNAM" and "KNAM".
constexpr int First_Listed_Part = 2;  // Neck
constexpr int Groin_Part = 4;
constexpr int Hands_Part = 5;
constexpr int Last_Listed_Part = 12;  // Upperleg
constexpr int Body_Part_Count = Last_Listed_Part - First_Listed_Part + 1;

// Slots of a race row: the race name, then the listed parts in "BYDT" order.
constexpr int Race_Name_Slot = 0;
constexpr int Race_Row_Slot(int part) { return Race_Name_Slot + 1 + part - First_Listed_Part; }
constexpr int Race_Row_Slots = Race_Row_Slot(Last_Listed_Part) + 1;

// Slots of a mesh-set table, in set order: head, hair, then the listed parts in "BYDT" order.
constexpr int Mesh_Set_Head = 0;
constexpr int Mesh_Set_Hair = 1;
constexpr int Mesh_Set_First_Body_Part = Mesh_Set_Hair + 1;
constexpr int Mesh_Set_Size = Mesh_Set_First_Body_Part + Body_Part_Count;
constexpr int Mesh_Set_Slot(int part) { return Mesh_Set_First_Body_Part + part - First_Listed_Part; }

using Text_Slot = char[Text_Slot_Size];
using Path_Slot = char[Path_Slot_Size];
using Mesh_Set_Table = Text_Slot[Mesh_Set_Size];
using Race_Row = Text_Slot[Race_Row_Slots];

// A folder's path and a name in it joined when the program is built, so that a path inside a
// folder of the mod spells that folder through its one constant.
template <std::size_t Size>
struct Joined_Path {
    char text[Size];
};

template <std::size_t Folder_Size, std::size_t Name_Size>
constexpr Joined_Path<Folder_Size + Name_Size - 1> Join_Path(const char (&folder)[Folder_Size],
                                                             const char (&name)[Name_Size])
{
    Joined_Path<Folder_Size + Name_Size - 1> path = {};
    for (std::size_t i = 0; i + 1 < Folder_Size; ++i) path.text[i] = folder[i];
    for (std::size_t i = 0; i < Name_Size; ++i) path.text[Folder_Size - 1 + i] = name[i];
    return path;
}

// ---------------------------------------------- files the programs share (this header)

constexpr const char* Save_Path = "Saves\\Vorel.ess";
constexpr const char* Data_File_List = "Vorel OXT Files\\Vorel_Data_File_List.txt";
constexpr const char* Census_List = "Vorel OXT Files\\Vorel_Data_File_Census_List.txt";
constexpr const char* NPC_Lists_Folder = "Vorel OXT Files\\NPC Lists\\";
constexpr const char* Mesh_Lists_Folder = "Vorel OXT Files\\Mesh Lists\\";
constexpr const char* Merged_NPC_List = "Vorel_NPC_List.txt";
constexpr const char* Male_Race_List = "Vorel_MRace_List.txt";
constexpr const char* Female_Race_List = "Vorel_FRace_List.txt";
constexpr const char* Companion_Folder = "Vorel OXT Files\\";  // comes with the mod, as do its two lists folders
constexpr const char* MWSE_Folder = "Data Files\\MWSE\\";      // comes with the mod: the partner files
constexpr const char* Data_Files_Folder = "Data Files\\";
constexpr char Meshes_Folder[] = "Data Files\\Meshes\\";

// The mod's own meshes: the mesh set that the programs overwrite, the meshes that the race
// lists name for some races' parts, and the error-marker mesh that stands in for a missing one.
constexpr auto Mesh_Set_Folder_Path = Join_Path(Meshes_Folder, "Vorel\\");
constexpr const char* Mesh_Set_Folder = Mesh_Set_Folder_Path.text;
constexpr auto Error_Marker_Mesh_Path = Join_Path(Mesh_Set_Folder_Path.text, "Vorel_Error_Marker.nif");
constexpr const char* Error_Marker_Mesh = Error_Marker_Mesh_Path.text;

// The error logs: the copy log of every mesh copy, and the mesh and race listers' own.
constexpr const char* Copy_Errors_Log = "Vorel OXT Files\\Copy Errors.txt";
constexpr const char* NPC_Errors_Log = "Vorel OXT Files\\NPC Errors.txt";
constexpr const char* Race_Errors_Log = "Vorel OXT Files\\Race Errors.txt";

// ---------------------------------------------- process-wide state (state.cpp)

extern std::int32_t File_Length;  // the size of the last-loaded file; its bytes are read only through the buffer
extern std::int32_t Search_Pos;   // just after the last match, -1 after a failed search
extern std::int32_t Field_Start;  // first byte of the last located subrecord value
extern std::int32_t Field_End;    // last byte of that value, inclusive

extern Text_Slot Data_File_Names[Max_Data_Files];
extern std::int32_t Data_File_Count;
extern Path_Slot Data_File_Path;  // "Data Files\" and the name of the data file being loaded

extern Text_Slot NPC_ID_Table[Max_NPC_Rows];
extern Text_Slot NPC_Head_Table[Max_NPC_Rows];
extern Text_Slot NPC_Hair_Table[Max_NPC_Rows];
extern Text_Slot NPC_Race_Table[Max_NPC_Rows];
extern Text_Slot NPC_Sex_Table[Max_NPC_Rows];
extern Text_Slot NPC_Name_Table[Max_NPC_Rows];

// The workers' scratch slots, lent to one step at a time, which names each slot it takes for
// what it holds there: the NPC lister's record values (npc_records.cpp, all five), the mesh
// lister's resolved value and key (mesh_resolution.cpp, the first two), player appearance's
// NAME value (player_record.cpp, the first). No step finds in them what an earlier one left.
extern Text_Slot Scratch_Slots[Scratch_Slot_Count];

// ---------------------------------------------- slots (slots.cpp)

// Joins the pieces into out, a buffer of size bytes: at most size - 1 characters, always
// terminated. Returns 0, or -1 when they did not fit and out holds them cut. No piece may
// lie in out.
int Join_Text(char* out, int size, const char* first, const char* second = "", const char* third = "");

// Copies text into slot, cut at 99 characters, always terminated. Returns 0, or -1 when cut.
int Copy_To_Slot(Text_Slot& slot, const char* text);

// Letter case is folded by Fold_Letter, which the platform layer owns (platform/letter_case.h).
