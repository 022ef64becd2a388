/*
 * Decides which path the records are read from or written to and leaves the file work to the
 * score, save and segment code. Only loading the scores can turn to the starting file; saves go to
 * scoreFile or to the segment file beside it. Both saves first make sure of the folder and stop
 * when it cannot be made.
 */
#include "records/records_location.h"

#include <filesystem>
#include <system_error>

#include "platform/log.h"
#include "records/records_save.h"
#include "records/segment_file.h"

namespace fs = std::filesystem;

void LoadRecords(ScoreTable& table, const RecordsLocation& location) {
  std::error_code ec;
  const bool useStarting = !location.startingScoreFile.empty() &&
                           !fs::exists(location.scoreFile, ec);
  LoadScoreFile(table, useStarting ? location.startingScoreFile.c_str() : location.scoreFile.c_str());
}

namespace {
// An installed game keeps the records in a per-user folder made on the first save.
bool HaveRecordsFolder(const RecordsLocation& location) {
  // Without a starting file no folder is checked or made here.
  if (location.startingScoreFile.empty()) return true;
  const fs::path folder = fs::path(location.scoreFile).parent_path();
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return true;
  fs::create_directories(folder, ec);
  // Judged by the error code, because create_directories also returns false when the folder is
  // already there.
  if (!ec) return true;
  LogFileProblem(folder.string(), "cannot make the records folder: " + ec.message());
  return false;
}
}  // namespace

bool SaveRecords(ScoreTable& table, const RecordsLocation& location, const Replay* recordRun,
                 std::uint32_t calendarSeconds) {
  if (!HaveRecordsFolder(location)) return false;
  return SaveSharedRecords(table, location.scoreFile, recordRun, calendarSeconds);
}

void LoadBestSegments(SegmentTable& table, const RecordsLocation& location) {
  LoadSegmentFile(table, SegmentFilePathBeside(location.scoreFile));
}

bool SaveBestSegments(SegmentTable& table, const RecordsLocation& location) {
  if (!HaveRecordsFolder(location)) return false;
  return SaveSegmentFile(table, SegmentFilePathBeside(location.scoreFile));
}
