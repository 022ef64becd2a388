#include "records/records_location.h"

#include <filesystem>
#include <system_error>

#include "platform/log.h"
#include "records/records_save.h"

namespace fs = std::filesystem;

void LoadRecords(ScoreTable& table, const RecordsLocation& location) {
  std::error_code ec;
  const bool useStarting = !location.startingScoreFile.empty() &&
                           !fs::exists(location.scoreFile, ec);
  LoadScoreFile(table, useStarting ? location.startingScoreFile.c_str() : location.scoreFile.c_str());
}

bool SaveRecords(ScoreTable& table, const RecordsLocation& location, const Replay* recordRun,
                 std::uint32_t calendarSeconds) {
  if (!location.startingScoreFile.empty()) {
    const fs::path folder = fs::path(location.scoreFile).parent_path();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
      fs::create_directories(folder, ec);
      if (ec) {
        LogFileProblem(folder.string(), "cannot make the records folder: " + ec.message());
        return false;
      }
    }
  }
  return SaveSharedRecords(table, location.scoreFile, recordRun, calendarSeconds);
}
