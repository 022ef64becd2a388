#pragma once
#include <filesystem>
#include <string>

#include "records/records_location.h"

// The user's folders from the environment ($XDG_DATA_HOME, $HOME,
// $XDG_CONFIG_HOME, $XDG_PICTURES_DIR, $XDG_CACHE_HOME).
struct UserFolders {
  std::string xdgDataHome;
  std::string home;
  std::string xdgConfigHome;
  std::string xdgPicturesDir;
  std::string xdgCacheHome;
};
UserFolders ProcessUserFolders();

// A data folder in a writable tree keeps its records in txt/score.txt beside
// the data. An installed or read-only one keeps them per user in
// $XDG_DATA_HOME/quindle/score.txt (default ~/.local/share/quindle/),
// seeded from the delivered txt/score.txt.
RecordsLocation ChooseRecordsLocation(const std::filesystem::path& dataDir, bool installed,
                                      bool dataWritable, const UserFolders& user);

// Whether the game can write into the data folder's txt/.
bool RecordsFolderWritable(const std::filesystem::path& dataDir);
