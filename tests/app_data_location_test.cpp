/*
 * Checks which data folder the game picks for a given start. The tests build real folders under a
 * scratch directory, fill a DataSearch with paths to them and compare what FindDataFolder returns.
 * The main test is table driven: a row gives the folders on disk, the search inputs and the
 * expected outcome. Two further tests fix what the problem text must say when a lookup fails, and
 * the last checks that EnterDataFolder moves the process's working directory. A lookup that
 * succeeds has a folder and an empty problem; one that fails has it the other way round.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/data_location.h"
#include "tests/support/headless_game.h"

namespace fs = std::filesystem;

namespace {

// One folder layout in a scratch folder: the data folders there (complete,
// or missing their sound/), and where the game starts from.
struct Case {
  const char* name;
  // Paths in this struct are relative to the layout root, except explicitDir, which reaches the
  // search unjoined.
  std::vector<const char*> dataFolders;
  std::vector<const char*> partialFolders;
  const char* explicitDir;  // --data; "" for none
  const char* workingDir;   // "" for the scratch folder itself
  const char* executableDir;  // "" for unknown
  // Candidates in search order; a row may list places that it does not create.
  std::vector<const char*> installed;
  const char* found;  // "" for none
  // Not checked in rows that expect no folder.
  bool installedCopy;
  const char* sourceData = "";  // the source tree's data, for a binary in its build folder
};

// Makes the four subfolders that count as complete data. They stay empty, so a lookup can succeed
// without any file in them.
void MakeDataFolder(const fs::path& dir, bool complete) {
  for (const char* sub : {"x_file", "img", "sound", "txt"}) {
    if (!complete && std::string(sub) == "sound") continue;
    fs::create_directories(dir / sub);
  }
}

// The rows together fix the order: working directory, the executable's folder and its parents, the
// source tree, then the installed places. For example, with a partial wd/data and a complete
// game/data, a start in wd with the executable in game/build skips the first and climbs to the
// second. An explicit folder replaces the search, so "nowhere" fails although wd/data is there.
TEST(DataLocation, SearchesTheUsualPlacesInOrder) {
  const std::vector<Case> cases = {
      {"the working directory's data comes first",
       {"wd/data", "game/data"}, {}, "", "wd", "game/build", {}, "wd/data", false},
      {"build/quindle started from elsewhere finds the tree above it",
       {"game/data"}, {}, "", "elsewhere", "game/build", {}, "game/data", false},
      {"data right beside the executable before its parents'",
       {"game/build/data", "game/data"}, {}, "", "elsewhere", "game/build", {}, "game/build/data",
       false},
      {"an incomplete folder is passed over",
       {"game/data"}, {"wd/data"}, "", "wd", "game/build", {}, "game/data", false},
      {"an install beside the executable's prefix",
       {"prefix/share/quindle/data"}, {}, "", "elsewhere", "prefix/bin",
       {"prefix/bin/../share/quindle/data", "usr/share/quindle/data"},
       "prefix/share/quindle/data", true},
      {"the configured prefix last",
       {"usr/share/quindle/data"}, {}, "", "elsewhere", "",
       {"prefix/bin/../share/quindle/data", "usr/share/quindle/data"}, "usr/share/quindle/data",
       true},
      {"a tree beside the executable before the install",
       {"prefix/data", "prefix/share/quindle/data"}, {}, "", "elsewhere", "prefix/bin",
       {"prefix/bin/../share/quindle/data"}, "prefix/data", false},
      {"--data names the data folder itself",
       {"wd/data", "mine/data"}, {}, "mine/data", "", "", {}, "mine/data", false},
      {"--data names the folder that holds data/",
       {"wd/data", "mine/data"}, {}, "mine", "", "", {}, "mine/data", false},
      {"--data relative to the working directory, with a trailing slash",
       {"wd/mine/data"}, {}, "mine/", "wd", "", {}, "wd/mine/data", false},
      {"--data laid out as an install counts as one",
       {"root/usr/share/quindle/data"}, {}, "root/usr/share/quindle/data", "", "", {},
       "root/usr/share/quindle/data", true},
      {"--data that holds nothing does not fall back",
       {"wd/data"}, {}, "nowhere", "wd", "", {}, "", false},
      {"--data folder not named data is refused",
       {"wd/data", "mydata"}, {}, "mydata", "wd", "", {}, "", false},
      {"a build folder outside the tree finds the tree's data",
       {"src/data"}, {}, "", "elsewhere", "out/build", {"out/share/quindle/data"}, "src/data",
       false, "src/data"},
      {"the executable's own tree before the source's",
       {"out/data", "src/data"}, {}, "", "elsewhere", "out/build", {}, "out/data", false,
       "src/data"},
      {"the source's data before an installed copy",
       {"src/data", "usr/share/quindle/data"}, {}, "", "elsewhere", "out/build",
       {"usr/share/quindle/data"}, "src/data", false, "src/data"},
      {"no data anywhere",
       {}, {"wd/data"}, "", "wd", "", {"usr/share/quindle/data"}, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each row, so one layout's folders cannot satisfy the next row's search.
    ScopedDataDir scratch;
    fs::remove_all(scratch.Path() / "data");  // only the case's own folders
    const fs::path root = scratch.Path() / "layout";
    for (const char* dir : c.dataFolders) MakeDataFolder(root / dir, true);
    for (const char* dir : c.partialFolders) MakeDataFolder(root / dir, false);
    DataSearch search;
    search.explicitDir = c.explicitDir;  // relative to the working directory
    // Joining an empty name would leave a trailing separator on the root, so the empty case is
    // handled apart.
    search.workingDir = *c.workingDir != '\0' ? root / c.workingDir : root;
    if (*c.executableDir != '\0') search.executableDir = root / c.executableDir;
    // Joined without tidying: prefix/bin/../share/quindle/data goes in as it stands. No row
    // creates prefix/bin, so on POSIX that path is found only if the dots are removed from the
    // text before the folder is tested.
    for (const char* dir : c.installed) search.installedDataDirs.push_back(root / dir);
    if (*c.sourceData != '\0') search.sourceDataDir = root / c.sourceData;

    const DataLookup lookup = FindDataFolder(search);
    if (*c.found == '\0') {
      EXPECT_TRUE(lookup.dataDir.empty()) << lookup.dataDir;
      EXPECT_FALSE(lookup.problem.empty());
      continue;
    }
    // The result must come back normalised, so a path given with a trailing slash or dots still
    // compares equal.
    EXPECT_EQ(lookup.dataDir, (root / c.found).lexically_normal());
    EXPECT_EQ(lookup.installed, c.installedCopy);
    EXPECT_TRUE(lookup.problem.empty()) << lookup.problem;
  }
}

// The installed place goes in with bin/.. and is looked for in the message without it, so the text
// must hold the normalised path.
TEST(DataLocation, SaysWhereItLookedWhenNothingIsThere) {
  ScopedDataDir scratch;
  DataSearch search;
  search.workingDir = scratch.Path() / "wd";
  search.installedDataDirs = {scratch.Path() / "prefix" / "bin" / ".." / "share" / "quindle" / "data"};
  const DataLookup lookup = FindDataFolder(search);
  EXPECT_TRUE(lookup.dataDir.empty());
  for (const fs::path& place : {scratch.Path() / "wd" / "data",
                                scratch.Path() / "prefix" / "share" / "quindle" / "data"}) {
    EXPECT_NE(lookup.problem.find(place.string()), std::string::npos) << lookup.problem;
  }
}

// The folder is complete, which leaves its name as the only ground for refusal.
TEST(DataLocation, RefusesAFolderNotNamedDataAndSaysWhy) {
  ScopedDataDir scratch;
  MakeDataFolder(scratch.Path() / "mydata", true);
  DataSearch search;
  search.explicitDir = scratch.Path() / "mydata";
  const DataLookup lookup = FindDataFolder(search);
  EXPECT_TRUE(lookup.dataDir.empty());
  EXPECT_NE(lookup.problem.find("not named data"), std::string::npos) << lookup.problem;
}

TEST(DataLocation, EnteringTheDataMakesItsParentTheWorkingDirectory) {
  ScopedDataDir scratch;
  MakeDataFolder(scratch.Path() / "game" / "data", true);
  // Asserted, because the checks below would otherwise look in whatever folder the process was in.
  ASSERT_TRUE(EnterDataFolder(scratch.Path() / "game" / "data"));
  EXPECT_EQ(fs::current_path(), scratch.Path() / "game");
  EXPECT_TRUE(fs::is_directory("data/x_file"));
}

}  // namespace
