// One request of the game side: the NPC's line in the merged NPC list, its head, hair and
// race meshes copied over the mesh set of its sex, the outcome on the console and in the log.
#pragma once

#include "toolkit/text_files.h"
#include "toolkit/toolkit.h"

// Copies the head, hair and race meshes of the first line of "Vorel_NPC_List.txt" whose ID is id
// over the mesh set of its sex, the race read from male_races or female_races, which are left
// open. Returns 0 with the NPC's full name in full_name, a missing race too, or -1 when no line
// holds id; each miss is printed and written to errors.
int Handle_Partner_Request(const char* id, Text_Out& errors, Text_In& male_races, Text_In& female_races,
                           Text_Slot& full_name);
