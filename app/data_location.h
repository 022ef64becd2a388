#pragma once
#include <filesystem>
#include <string>
#include <vector>

// Where to look for the game's data folder (the one holding x_file/, img/,
// sound/ and txt/).
struct DataSearch {
  std::filesystem::path explicitDir;  // from --data: when set, the only place looked
  std::filesystem::path workingDir;
  std::filesystem::path executableDir;  // empty when unknown
  // The installed copies: beside the executable's prefix first, then the
  // prefix the build was configured for.
  std::vector<std::filesystem::path> installedDataDirs;
  // The source tree's data, for a binary still in the folder it was built
  // in; empty for an installed one.
  std::filesystem::path sourceDataDir;
};

// This process's search: its working directory, its executable's folder,
// the source tree's data when the executable is in its build folder, and the
// install locations of this build.
DataSearch ProcessDataSearch(const std::string& explicitDir);

// The data folders to try, in order: --data (DIR itself or DIR/data); else
// ./data, then data beside the executable and beside each of its parents,
// then the source tree's data, then the installed copies. Absolute, without
// repeats.
std::vector<std::filesystem::path> DataCandidates(const DataSearch& search);

// All four of x_file/, img/, sound/ and txt/ are there.
bool IsDataFolder(const std::filesystem::path& dir);

struct DataLookup {
  std::filesystem::path dataDir;  // empty: none found
  bool installed = false;  // an installed copy (or laid out as one: .../share/quindle/data)
  std::vector<std::filesystem::path> looked;
  std::string problem;  // what was wrong when none was found
};

// The first candidate that is a data folder named "data" (its meshes name
// their textures data/x_file/..., relative to the folder above it).
DataLookup FindDataFolder(const DataSearch& search);

// Makes the folder that holds dataDir the working directory, so the game's
// data/... paths resolve there. Logs and returns false when it cannot.
bool EnterDataFolder(const std::filesystem::path& dataDir);
