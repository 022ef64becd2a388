/*
 * Checks the score file's text form from both sides: the exact bytes a save writes, and the six
 * values a load takes from text that may have been edited by hand. SaveScoreFile turns a
 * ScoreTable into the file and LoadScoreFile fills a table from it, so files are compared through
 * ReadBytes and tables through Entries. The paths are relative, so a ScopedDataDir has to exist
 * before a test touches one.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "records/score_file.h"
#include "tests/support/headless_game.h"

namespace {
std::string ReadBytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using Six = std::array<std::int32_t, 6>;

// Times come first, then scores, in the order the file lists them, so an expected row reads like
// the file.
Six Entries(const ScoreTable& table) {
  return {table.fastestTime[0], table.fastestTime[1], table.fastestTime[2],
          table.highScore[0],   table.highScore[1],   table.highScore[2]};
}

ScoreTable SampleTable() {
  ScoreTable table;
  table.fastestTime[0] = 4523;
  table.fastestTime[1] = 5000;
  table.fastestTime[2] = 12000;
  table.highScore[0] = 150;
  table.highScore[1] = 200;
  table.highScore[2] = 300;
  return table;
}

// Both number lines keep a space before their CRLF, and the comparison is byte for byte, so
// dropping it fails the test.
const std::string kSampleBytes =
    "\r\n"
    "// \x8d\xc5\x91\xac\x83\x5e\x83\x43\x83\x80\r\n"
    "4523 5000 12000 \r\n"
    "\r\n"
    "// \x83\x6e\x83\x43\x83\x58\x83\x52\x83\x41\r\n"
    "150 200 300 \r\n";
}  // namespace

TEST(RecordsScoreFile, WritesTheExactBytes) {
  ScopedDataDir dir;
  EXPECT_TRUE(SaveScoreFile(SampleTable(), kScoreFilePath));
  EXPECT_EQ(ReadBytes(kScoreFilePath), kSampleBytes);
  EXPECT_FALSE(std::filesystem::exists("data/txt/score.txt.tmp"));
}

TEST(RecordsScoreFile, RoundTripsNegativeAndExtremeValues) {
  ScopedDataDir dir;
  ScoreTable table;
  table.fastestTime[0] = -1;
  table.fastestTime[1] = 0;
  table.fastestTime[2] = 2147483647;
  // The lowest 32-bit value is written as a subtraction because 2147483648 alone does not fit an
  // int.
  table.highScore[0] = -2147483647 - 1;
  table.highScore[1] = 10750;
  table.highScore[2] = -300;
  ASSERT_TRUE(SaveScoreFile(table, kScoreFilePath));
  ScoreTable reread;
  LoadScoreFile(reread, kScoreFilePath);
  EXPECT_EQ(Entries(reread), Entries(table));
}

TEST(RecordsScoreFile, ReadsTokensTheWayHandEditsNeed) {
  struct Case {
    const char* name;
    const char* bytes;  // nullptr: no file at all
    Six expected;
  };
  // A token gives its leading number, or 0 if it has none, and // drops itself and one word. So
  // "// my times" skips my, reads times as 0, and 1 2 3 4 5 fill the other five places, leaving 6
  // unread. A lone 123 fills all six, while text that ends in a comment leaves 0 in the rest.
  const Case cases[] = {
      {"missing file", nullptr, {0, 0, 0, 0, 0, 0}},
      {"empty file", "", {0, 0, 0, 0, 0, 0}},
      {"a comment and 123", "// first\r\n123\r\n", {123, 123, 123, 123, 123, 123}},
      {"two-word comment", "// my times\n1 2 3\n// scores\n4 5 6\n", {0, 1, 2, 3, 4, 5}},
      {"12ab and abc", "12ab abc -7x +8 - 9\n", {12, 0, -7, 8, 0, 9}},
      {"ends right after //", "4523 //", {4523, 0, 0, 0, 0, 0}},
      {"ends after the comment word", "1 2 3 // word", {1, 2, 3, 0, 0, 0}},
      {"huge values saturate",
       "99999999999999999999 -99999999999999999999 2147483648 -2147483649 2147483647 "
       "000000000000000000000000000042",
       {2147483647, -2147483647 - 1, 2147483647, -2147483647 - 1, 2147483647, 42}},
      {"tabs, LF only, blank lines", "\n\n//\tx\n\t1\t\t2\n\n3\n\n\n// y\n4\v5\f6", {1, 2, 3, 4, 5, 6}},
      {"slashes that are no comment", "/// 1 /x 2 3 4", {0, 1, 0, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    ScopedDataDir dir;
    if (c.bytes != nullptr) dir.WriteFile(kScoreFilePath, c.bytes);
    ScoreTable table;
    table.fastestTime[0] = 77;  // every entry is filled, whatever it held
    LoadScoreFile(table, kScoreFilePath);
    EXPECT_EQ(Entries(table), c.expected) << c.name;
  }
}

TEST(RecordsScoreFile, AFailedSaveLeavesTheOldFileIntact) {
  {
    ScopedDataDir dir;
    // With the folder gone the save has to fail, and must not create the folder itself.
    std::filesystem::remove_all("data/txt");
    EXPECT_FALSE(SaveScoreFile(SampleTable(), kScoreFilePath));
    EXPECT_FALSE(std::filesystem::exists("data/txt"));
  }
  {
    ScopedDataDir dir;  // a leftover of some older save in the way blocks nothing
    dir.WriteFile(kScoreFilePath, "\r\n// x\r\n1 2 3 \r\n\r\n// y\r\n4 5 6 \r\n");
    std::filesystem::create_directory("data/txt/score.txt.tmp");
    EXPECT_TRUE(SaveScoreFile(SampleTable(), kScoreFilePath));
    EXPECT_EQ(ReadBytes(kScoreFilePath), kSampleBytes);
    EXPECT_TRUE(std::filesystem::is_directory("data/txt/score.txt.tmp"));
  }
  {
    ScopedDataDir dir;  // the target itself is a folder: the rename fails, nothing is left over
    std::filesystem::create_directories("data/txt/score.txt/inside");
    EXPECT_FALSE(SaveScoreFile(SampleTable(), kScoreFilePath));
    EXPECT_TRUE(std::filesystem::is_directory(kScoreFilePath));
    EXPECT_FALSE(std::filesystem::exists("data/txt/score.txt.tmp"));
  }
}

TEST(RecordsScoreFile, ASaveReplacesAnOlderFile) {
  ScopedDataDir dir;
  // Longer than the new contents, so bytes left from the old file would show at the end.
  dir.WriteFile(kScoreFilePath, std::string(1000, 'x'));
  ASSERT_TRUE(SaveScoreFile(SampleTable(), kScoreFilePath));
  EXPECT_EQ(ReadBytes(kScoreFilePath), kSampleBytes);
}
