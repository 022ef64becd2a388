#pragma once
#include <string>

#include "app/data_location.h"
#include "app/records_location.h"

// The records file for a found data folder, from this process's environment.
RecordsLocation RecordsLocationFor(const DataLookup& data);

// Finds the data folder (--data when given), makes the folder above it the
// working directory and picks the records file, as the game does before it
// starts. False with the reason in `problem` (already logged) when it cannot.
bool SettleInDataFolder(const std::string& dataOption, RecordsLocation& records,
                        std::string& problem);
