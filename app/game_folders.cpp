/*
 * Joins the data search, the choice of records file and the change of working directory into one
 * start-up step. When no data is found, neither the records nor the working directory change.
 */
#include "app/game_folders.h"

#include "platform/log.h"

RecordsLocation RecordsLocationFor(const DataLookup& data) {
  return ChooseRecordsLocation(data.dataDir, data.installed, RecordsFolderWritable(data.dataDir),
                               ProcessUserFolders());
}

bool SettleInDataFolder(const std::string& dataOption, RecordsLocation& records,
                        std::string& problem) {
  const DataLookup data = FindDataFolder(ProcessDataSearch(dataOption));
  if (data.dataDir.empty()) {
    problem = data.problem;
    LogLine(problem);
    return false;
  }
  // Set before the folder is entered, so it is filled even when entering fails.
  records = RecordsLocationFor(data);
  if (!EnterDataFolder(data.dataDir)) {
    problem = "cannot enter " + data.dataDir.parent_path().string();
    return false;
  }
  return true;
}
