// The record layer: records and subrecords as the programs read them from the file buffer, the
// record test that tells a real record from bytes that only look like its tag, and the one
// rule that bounds a subrecord's string value. Moves Search_Pos, Field_Start and Field_End.
#pragma once

#include "toolkit/toolkit.h"

#include <cstdint>

// ---------------------------------------------- records and values (records.cpp)

// A record is its tag, a 4-byte little-endian size, two header words and its subrecords; a
// subrecord is its tag, a 4-byte little-endian size and its data. Tags are found by search:
// a search answers the position just after the tag.
constexpr int Tag_Length = 4;
constexpr int Subrecord_Size_Length = 4;
constexpr int NPC_Record_Size_Byte = 3;   // the size byte, counted from the tag's end, that is
constexpr int Body_Record_Size_Byte = 2;  // 0 in every real "NPC_" and "BODY" record
constexpr int Female_Flag_Bit = 0x01;     // of the first data byte of an NPC's "FLAG"

// The record test. For p just after a record tag: the position just after the record's "NAME"
// tag when "NAME" ends 1 to 16 bytes after p and the size byte at p + k is 0, else -1 (no
// record). k is NPC_Record_Size_Byte or Body_Record_Size_Byte. Does not move Search_Pos.
std::int32_t Record_Name_End(std::int32_t p, int k);

// For t just after a "FLAG" tag: 1 when the female bit of its first data byte is set, else 0,
// also when the file ends before that byte. Search_Pos becomes that byte's position.
int Take_Female_Flag(std::int32_t t);

// Bounds the string value of the subrecord whose tag ends at t: Field_Start to Field_End, from
// the first byte after t + 1 that is not 0 to the last before the next 0 or the buffer's end.
// Answers 0 when a 0 inside the buffer ends it, -1 when the buffer ends first. Does not move
// Search_Pos.
int Bound_Subrecord_Value(std::int32_t t);

// Bound_Subrecord_Value, then the value copied into slot (cut at 99 characters); Search_Pos
// becomes the value's last byte. Takes whatever the bounds hold, even nothing.
int Extract_Subrecord_Value(std::int32_t t, Text_Slot& slot);

// As Extract_Subrecord_Value, but an empty value (a 0 as its first data byte, or no byte of it
// left in the buffer) is not taken: answers 0 and changes nothing, or 1 once the value is taken.
int Extract_Value_Unless_Empty(std::int32_t t, Text_Slot& slot);

// Seeks tag from Search_Pos and extracts its value; answers 1. A tag that occurs nowhere
// further on leaves slot and Search_Pos as they were, and answers 0.
int Extract_Next_Value(const char* tag, Text_Slot& slot);

// Copies the bytes Field_Start to Field_End into slot, cut at 99 characters, terminated.
int Copy_Field_To_Slot(Text_Slot& slot);
