// The writer of the race lists: the race tables written out as the male and female race lists,
// with a race error log entry for each body part that no data file gave.
#pragma once

#include "race_lister/race_tables.h"

// What writing the race lists found: every body-part slot held a mesh; some were empty and
// written as the error-marker mesh, each with its race error log entry; or some were empty
// and the log could not take their entries.
constexpr int Race_Parts_All_Found = 0;
constexpr int Race_Parts_Missing = 1;
constexpr int Race_Parts_Missing_Unlogged = 2;

// Writes both race lists and the race error log. Returns one of the three above; lists_written
// becomes the number of lists put in place whole.
int Write_Race_Lists(const Race_Table& male, const Race_Table& female, int& lists_written);
