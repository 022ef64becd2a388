/*
 * Checks where the record times and scores are read from and saved to. ChooseRecordsLocation turns
 * the data folder, two facts about it and the user's folders into a save file and, where that lies
 * elsewhere, a file to start from. The first test checks this choice on paths alone. The others
 * hand a location to LoadRecords or SaveRecords and look at what happens in a scratch folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/records_location.h"
#include "platform/log.h"
#include "tests/support/headless_game.h"

namespace fs = std::filesystem;

namespace {

struct Case {
  const char* name;
  bool installed;
  bool writable;
  UserFolders user;
  const char* scoreFile;
  // Empty when the records stay with the data, as there is then no second file to start from.
  const char* startingScoreFile;
};

// Being installed or being read-only is each enough to move the records to the user's folder. With
// "rel/share" and "/home/p" the relative path is dropped and the home gives /home/p/.local/share.
// With neither folder known, the file beside the data is used even if it is not writable.
TEST(RecordsLocation, BesideTheDataInATreePerUserWhenInstalled) {
  const std::vector<Case> cases = {
      {"a writable source tree keeps data/txt/score.txt", false, true, {"/x", "/home/p"},
       "/g/data/txt/score.txt", ""},
      {"an install goes to XDG_DATA_HOME", true, true, {"/x", "/home/p"},
       "/x/quindle/score.txt", "/g/data/txt/score.txt"},
      {"an install without XDG_DATA_HOME goes to ~/.local/share", true, false, {"", "/home/p"},
       "/home/p/.local/share/quindle/score.txt", "/g/data/txt/score.txt"},
      {"a relative XDG_DATA_HOME is ignored", true, false, {"rel/share", "/home/p"},
       "/home/p/.local/share/quindle/score.txt", "/g/data/txt/score.txt"},
      {"a read-only tree keeps them per user too", false, false, {"/x", "/home/p"},
       "/x/quindle/score.txt", "/g/data/txt/score.txt"},
      {"no home at all leaves them with the data", true, false, {"", ""},
       "/g/data/txt/score.txt", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RecordsLocation location = ChooseRecordsLocation("/g/data", c.installed, c.writable, c.user);
    EXPECT_EQ(location.scoreFile, c.scoreFile);
    EXPECT_EQ(location.startingScoreFile, c.startingScoreFile);
  }
}

// Binary mode keeps the \r\n line ends as they are; a missing file reads as an empty string.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An installed game reads the delivered records until its first save, which
// makes the per-user folder and never writes the delivered file.
TEST(RecordsLocation, AnInstallSeedsFromTheDeliveredRecordsAndSavesPerUser) {
  ScopedDataDir scratch;
  // The first row of numbers holds times and the second scores, so time 1 is 3600 and score 2 is
  // 20000.
  const std::string delivered = "\r\n// a\r\n2400 3600 6500 \r\n\r\n// b\r\n6000 14000 20000 \r\n";
  scratch.WriteFile("prefix/share/quindle/data/txt/score.txt", delivered);
  const fs::path dataDir = scratch.Path() / "prefix/share/quindle/data";
  const UserFolders user{(scratch.Path() / "home/.local/share").string(), ""};
  const RecordsLocation location = ChooseRecordsLocation(dataDir, true, true, user);
  // Choosing a location must not create anything; the folder found later is then SaveRecords'
  // work.
  ASSERT_FALSE(fs::exists(scratch.Path() / "home"));

  ScoreTable table;
  LoadRecords(table, location);
  EXPECT_EQ(table.fastestTime[1], 3600);
  EXPECT_EQ(table.highScore[2], 20000);

  // Only one value changes: rereading 7777 instead of 6000 shows the new file is used, and 3600
  // that untouched values were saved too.
  table.highScore[0] = 7777;
  ASSERT_TRUE(SaveRecords(table, location));
  EXPECT_TRUE(fs::exists(scratch.Path() / "home/.local/share/quindle/score.txt"));
  EXPECT_EQ(ReadBytes(dataDir / "txt/score.txt"), delivered);

  ScoreTable reread;
  LoadRecords(reread, location);
  EXPECT_EQ(reread.highScore[0], 7777);
  EXPECT_EQ(reread.fastestTime[1], 3600);
}

// A regular file stands where a parent folder is needed, which stops even root, unlike permission
// bits.
TEST(RecordsLocation, AFolderThatCannotBeMadeIsLoggedAndNothingIsWritten) {
  ScopedDataDir scratch;
  scratch.WriteFile("home/share", "a file where the folder should be");
  RecordsLocation location;
  location.scoreFile = (scratch.Path() / "home/share/quindle/score.txt").string();
  location.startingScoreFile = (scratch.Path() / "data/txt/score.txt").string();
  ScopedLogCapture log;
  ScoreTable table;
  EXPECT_FALSE(SaveRecords(table, location));
  EXPECT_TRUE(log.Contains("home/share/quindle: cannot make the records folder")) << log.Text();
}

}  // namespace
