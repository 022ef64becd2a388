/*
 * Decides where the records live, from the environment and the state of the data folder.
 * ChooseRecordsLocation gets every fact as an argument and touches neither disk nor environment,
 * so its choice can be checked with made-up folders.
 */
#include "app/records_location.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "app/user_files.h"
#include "platform/log.h"

namespace fs = std::filesystem;

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable and an empty one look the same from here on.
  return value != nullptr ? value : "";
}

}  // namespace

UserFolders ProcessUserFolders() {
  return UserFolders{Environment("XDG_DATA_HOME"), Environment("HOME"),
                     Environment("XDG_CONFIG_HOME"), Environment("XDG_PICTURES_DIR"),
                     Environment("XDG_CACHE_HOME")};
}

RecordsLocation ChooseRecordsLocation(const fs::path& dataDir, bool installed, bool dataWritable,
                                      const UserFolders& user) {
  RecordsLocation location;
  const fs::path delivered = dataDir / "txt" / "score.txt";
  location.scoreFile = delivered.string();
  if (!installed && dataWritable) return location;
  const fs::path dataHome = XdgFolder(user.xdgDataHome, user.home, ".local/share");
  // No home at all: the records stay with the data, in memory when unwritable.
  if (dataHome.empty()) return location;
  location.scoreFile = (dataHome / "quindle" / "score.txt").lexically_normal().string();
  // Set only for per-user records, so a filled startingScoreFile means there is a delivered file
  // to seed from.
  location.startingScoreFile = delivered.string();
  return location;
}

bool RecordsFolderWritable(const fs::path& dataDir) {
  // A missing txt/ also counts as not writable.
  return access((dataDir / "txt").c_str(), W_OK) == 0;
}
