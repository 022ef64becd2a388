#pragma once
#include <cstdint>
#include <string>

#include "records/replay.h"
#include "records/score_file.h"
#include "records/score_table.h"
#include "records/segment_table.h"

// Which file holds the player's records.
struct RecordsLocation {
  std::string scoreFile = kScoreFilePath;  // read at start-up, rewritten after each run
  // Read instead while scoreFile does not exist yet: the delivered starting
  // records of an installed game. Empty: none.
  std::string startingScoreFile;
};

// Reads the records, from the starting file while the player has none yet.
void LoadRecords(ScoreTable& table, const RecordsLocation& location);
// Writes the records, making the per-user folder on the first save, merged
// with what other games saved meanwhile (table gets the merge), and keeps
// recordRun (may be null) as the stage's replay while it is the fastest. False
// (and logged) when the folder cannot be made; the save itself keeps the old
// file when it fails. calendarSeconds dates a file kept aside.
bool SaveRecords(ScoreTable& table, const RecordsLocation& location, const Replay* recordRun = nullptr,
                 std::uint32_t calendarSeconds = 0);

// The best segments beside the records; none when there is no file yet.
void LoadBestSegments(SegmentTable& table, const RecordsLocation& location);
// Keeps them there, merged with what other games kept meanwhile (table gets
// the merge), making the per-user folder when needed. False (and logged) when
// they cannot be kept.
bool SaveBestSegments(SegmentTable& table, const RecordsLocation& location);
