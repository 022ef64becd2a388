#pragma once
#include <cstdint>
#include <string>

#include "platform/file_lock.h"
#include "records/replay.h"
#include "records/score_table.h"

// Saves after a finished run when other games (another window, the bot) may
// save into the same folder at the same moment. Under a lock on
// "<score file>.lock" it clears temporaries dead processes left, reads the
// records on disk now and merges them into table, writes the merge, and
// keeps recordRun (may be null) as its stage's replay only when it is still
// the stage's fastest time and faster than the replay on disk. A file on
// disk with no records in it is first kept as
// "<score file>.unreadable-<yyyymmdd-hhmmss>" (UTC, from calendarSeconds).
// When the lock cannot be had the save goes ahead without it, with one line.
// True when the score file was written.
bool SaveSharedRecords(ScoreTable& table, const std::string& scorePath, const Replay* recordRun,
                       std::uint32_t calendarSeconds, const LockPatience& patience = {});

// "20261219-193000" for calendarSeconds, in UTC.
std::string CalendarStamp(std::uint32_t calendarSeconds);
