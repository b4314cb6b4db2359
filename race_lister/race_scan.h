// The scan of the data files for body parts, which fills the race tables from the "BODY"
// records of every data file of the data-file list.
#pragma once

#include "race_lister/race_tables.h"

// Scans every data file of the data-file list, in list order, and fills both tables from
// the "BODY" records that are taken. Leaves the last data file in the file buffer.
int Scan_Data_Files(Race_Table& male, Race_Table& female);
