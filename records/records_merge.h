#pragma once
#include "records/score_table.h"

// Whether a time is a record at all: 0 or below stands for none (no file yet,
// or a hand edit), and no finished run takes that long.
constexpr bool IsFastestTime(std::int32_t hundredths) { return hundredths > 0; }

// Keeps in table, stage by stage, the better of its records and other's:
// the lower time (a time that is no record never wins) and the higher score.
void MergeRecords(ScoreTable& table, const ScoreTable& other);
