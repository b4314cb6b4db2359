// The file-buffer layer: the one loaded file, its bytes brought in as far as a read reaches,
// and the bounded byte reads and text searches over it, the only reads of its bytes. Sets
// File_Length; the searches answer positions that the callers keep in Search_Pos.
#pragma once

#include <climits>
#include <cstdint>

// ---------------------------------------------- the buffer (file_buffer.cpp)

// The largest file a load takes. Every position in the buffer and the few hundred bytes that
// any search, value, record test or scan looks past one must fit a signed 32-bit position.
constexpr std::int32_t Position_Headroom = 4096;
constexpr std::int32_t Largest_File_Length = INT32_MAX - Position_Headroom;

// Replaces the buffer with the file at path: File_Length is its size, and its bytes come in a
// block at a time as reads reach them. A missing file (never created), one that cannot be
// opened and one larger than Largest_File_Length leave an empty buffer; the last is said on the
// console once a run: "Error! File too large to read: " and path. Does not touch Search_Pos.
int Load_File_Buffer(const char* path);

// Releases the buffer and closes its file; File_Length becomes 0.
int Free_File_Buffer();

// Closes the loaded file and leaves an empty buffer, as a load of a missing file does; the
// memory is kept for the next load.
int Empty_File_Buffer();

// 1 when the buffer holds no memory and no open file (at process start and after
// Free_File_Buffer), else 0.
int Is_File_Buffer_Free();

// How many bytes a load brings in at a time: 256 KiB, or bytes when it is above 0. Tests and
// fuzz targets make it a few bytes, so that matches, values and copies cross block edges.
int Set_Fill_Block_Size(std::int32_t bytes);

// Frees the buffer and puts back the default block, the widest search and a memo with no
// file said too large, as at process start.
int Reset_File_Buffer();

// The byte at pos, or -1 when pos lies outside the buffer.
int Buffer_Byte(std::int32_t pos);

// The first position at or after pos whose byte is not 0 (Skip_Nuls) or is 0 (Skip_To_Nul);
// File_Length when the buffer ends first, and pos itself when pos lies outside the buffer.
std::int32_t Skip_Nuls(std::int32_t pos);
std::int32_t Skip_To_Nul(std::int32_t pos);

// Writes bytes first to last of the buffer, inclusive, to dst; no terminator. Positions
// outside the buffer are not copied.
int Copy_Buffer_Range(char* dst, std::int32_t first, std::int32_t last);

// ---------------------------------------------- searches (text_search.cpp)

// The vector width of the searches' candidate filter in bytes: 1, 16 (SSE2) or 32 (AVX2), or
// 0 for the widest this processor has, which every search uses until this is called. Answers
// the width now in use, or -1, the width left as it was, when the processor lacks it.
int Set_Search_Width(int bytes);

// The position just after the first exact match of text that begins at from + 1 or later
// and lies wholly inside the buffer, or -1. An empty text matches the next byte 0 and
// answers that byte's own position.
std::int32_t Find_Text(const char* text, std::int32_t from);

// As Find_Text, but only a result less than from + window counts, and the search looks no
// further.
std::int32_t Find_Text_Within(const char* text, std::int32_t from, std::int32_t window);

// As Find_Text, with 'a' to 'z' folded onto 'A' to 'Z' on both sides; other bytes unchanged.
std::int32_t Find_Text_No_Case(const char* text, std::int32_t from);
