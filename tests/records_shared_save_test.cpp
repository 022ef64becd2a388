// Saving among other games: the records on disk are merged in, never
// written over; the record run's replay is replaced only by a faster one;
// a file with no records in it is kept aside.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>

#include "app/records_location.h"
#include "platform/file_lock.h"
#include "platform/log.h"
#include "records/records_merge.h"
#include "records/records_save.h"
#include "records/replay_file.h"
#include "records/score_file.h"
#include "tests/support/headless_game.h"
#include "tests/support/two_games_at_once.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kSavedAt = 1797708600;  // 2026-12-19 19:30:00 UTC
const std::string kKeptName = std::string(kScoreFilePath) + ".unreadable-20261219-193000";

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ScoreTable Records(std::int32_t t0, std::int32_t t1, std::int32_t t2, std::int32_t s0, std::int32_t s1,
                   std::int32_t s2) {
  ScoreTable table;
  table.fastestTime[0] = t0;
  table.fastestTime[1] = t1;
  table.fastestTime[2] = t2;
  table.highScore[0] = s0;
  table.highScore[1] = s1;
  table.highScore[2] = s2;
  return table;
}

void ExpectRecords(const ScoreTable& table, const ScoreTable& expected) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(table.fastestTime[i], expected.fastestTime[i]) << "stage " << i;
    EXPECT_EQ(table.highScore[i], expected.highScore[i]) << "stage " << i;
  }
}

ScoreTable OnDisk() {
  ScoreTable table;
  ScopedLogCapture quiet;
  LoadScoreFile(table, kScoreFilePath);
  return table;
}

std::unique_ptr<Replay> SampleRun(int stage, std::int32_t hundredths) {
  auto run = std::make_unique<Replay>();
  run->stage = stage;
  run->hundredths = hundredths;
  run->score = 1000;
  run->frameCount = 3;
  run->held[1] = 0x10;
  return run;
}

// The time of the stage's replay on disk; -1 when there is none that reads.
std::int32_t ReplayTimeOnDisk(int stage) {
  auto replay = std::make_unique<Replay>();
  ScopedLogCapture quiet;
  if (ReadReplayFile(ReplayPathBeside(kScoreFilePath, stage), stage, *replay) != ReplayProblem::None) return -1;
  return replay->hundredths;
}

RecordsLocation Here() { return RecordsLocation{}; }

TEST(RecordsMerge, KeepsTheBetterOfEachRecord) {
  struct Case {
    std::int32_t ours, theirs, merged;
  };
  // Times: lower wins, and 0 or below is no record, which never wins.
  const Case times[] = {{1500, 1491, 1491}, {1491, 1500, 1491}, {0, 1491, 1491}, {1491, 0, 1491},
                        {-5, 1491, 1491},   {1491, -5, 1491},   {0, 0, 0},        {-5, 0, -5},
                        {1491, 1491, 1491}};
  for (const Case& c : times) {
    ScoreTable table = Records(c.ours, 0, 0, 0, 0, 0);
    MergeRecords(table, Records(c.theirs, 0, 0, 0, 0, 0));
    EXPECT_EQ(table.fastestTime[0], c.merged) << c.ours << " vs " << c.theirs;
  }
  // Scores: higher wins, whatever the sign.
  const Case scores[] = {{100, 200, 200}, {200, 100, 200}, {-3, 0, 0}, {0, -3, 0}};
  for (const Case& c : scores) {
    ScoreTable table = Records(0, 0, 0, 0, 0, c.ours);
    MergeRecords(table, Records(0, 0, 0, 0, 0, c.theirs));
    EXPECT_EQ(table.highScore[2], c.merged) << c.ours << " vs " << c.theirs;
  }
}

// Another game saved stage 2's record since this one read the file: both stay,
// and this game's table shows both.
TEST(RecordsSharedSave, WhatAnotherGameSavedMeanwhileIsKept) {
  ScopedDataDir dir;
  ASSERT_TRUE(SaveScoreFile(Records(9000, 2328, 9000, 1, 16344, 1), kScoreFilePath));
  ScoreTable ours = Records(1491, 9000, 0, 7768, 1, 1);  // read before the other game's run
  EXPECT_TRUE(SaveRecords(ours, Here(), nullptr, kSavedAt));
  const ScoreTable merged = Records(1491, 2328, 9000, 7768, 16344, 1);
  ExpectRecords(ours, merged);
  ExpectRecords(OnDisk(), merged);
  EXPECT_EQ(ReadBytes(std::string(kScoreFilePath) + ".lock"), "");
}

TEST(RecordsSharedSave, TheReplayIsReplacedOnlyByAFasterRun) {
  struct Case {
    const char* what;
    std::int32_t diskReplay;  // 0: none; -1: a broken file
    std::int32_t diskRecord;  // the stage's time in the score file
    std::int32_t run;
    std::int32_t kept;  // the replay's time afterwards
  };
  const Case cases[] = {
      {"no replay yet", 0, 0, 1491, 1491},
      {"a slower replay", 1600, 1600, 1491, 1491},
      {"a faster replay, saved since", 1400, 1400, 1491, 1400},
      {"as fast", 1491, 1491, 1491, 1491},
      {"a broken replay", -1, 1600, 1491, 1491},
      {"a faster record whose replay is slower", 1600, 1400, 1491, 1600},
  };
  for (const Case& c : cases) {
    ScopedDataDir dir;
    ASSERT_TRUE(SaveScoreFile(Records(9000, c.diskRecord, 9000, 0, 0, 0), kScoreFilePath));
    const std::string path = ReplayPathBeside(kScoreFilePath, 1);
    if (c.diskReplay > 0) {
      ASSERT_TRUE(WriteReplayFile(*SampleRun(1, c.diskReplay), path));
    }
    if (c.diskReplay < 0) dir.WriteFile(path, "QRPL and then nothing that reads");
    ScoreTable ours = Records(9000, c.run, 9000, 0, 0, 0);
    ScopedLogCapture log;
    SaveRecords(ours, Here(), SampleRun(1, c.run).get(), kSavedAt);
    EXPECT_EQ(ReplayTimeOnDisk(1), c.kept) << c.what;
  }
}

// Random bytes are no records: read as none, kept aside under the date, and
// the new records written; an empty or partly valid file is read as ever.
TEST(RecordsSharedSave, AFileWithNoRecordsInItIsKeptAsideBeforeTheSave) {
  ScopedDataDir dir;
  std::mt19937 random(7);
  std::string noise(900 * 1024, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  dir.WriteFile(kScoreFilePath, noise);
  ScoreTable table;
  {
    ScopedLogCapture log;
    LoadScoreFile(table, kScoreFilePath);
    EXPECT_EQ(log.Text(), "quindle: data/txt/score.txt: holds no records this game can read: records start at 0\n");
  }
  ExpectRecords(table, ScoreTable{});
  table.fastestTime[0] = 1491;
  {
    ScopedLogCapture log;
    EXPECT_TRUE(SaveRecords(table, Here(), nullptr, kSavedAt));
    EXPECT_EQ(log.Text(), "quindle: data/txt/score.txt: held no records this game can read: kept as " + kKeptName + "\n");
  }
  EXPECT_EQ(ReadBytes(kKeptName), noise);
  ExpectRecords(OnDisk(), Records(1491, 0, 0, 0, 0, 0));

  dir.WriteFile(kScoreFilePath, "\x01\x02garbage again");  // the same second: a name of its own
  EXPECT_TRUE(SaveRecords(table, Here(), nullptr, kSavedAt));
  EXPECT_EQ(ReadBytes(kKeptName + "-2"), "\x01\x02garbage again");
  EXPECT_EQ(ReadBytes(kKeptName), noise);

  struct Case {
    const char* what;
    std::string bytes;
    ScoreTable saved;
  };
  const Case readAsEver[] = {
      {"empty", "", Records(1491, 0, 0, 0, 0, 0)},
      {"blank lines", "\r\n\r\n  \t\r\n", Records(1491, 0, 0, 0, 0, 0)},
      {"comments only", "// a\r\n// b\r\n", Records(1491, 0, 0, 0, 0, 0)},
      {"a word among numbers", "// a\r\nabc 2328 4710\r\n// b\r\n7 8 9", Records(1491, 2328, 4710, 7, 8, 9)},
  };
  for (const Case& c : readAsEver) {
    ScopedDataDir fresh;
    fresh.WriteFile(kScoreFilePath, c.bytes);
    ScoreTable ours = Records(1491, 0, 0, 0, 0, 0);
    ScopedLogCapture log;
    EXPECT_TRUE(SaveRecords(ours, Here(), nullptr, kSavedAt)) << c.what;
    EXPECT_EQ(log.Text(), "") << c.what;
    ExpectRecords(OnDisk(), c.saved);
    EXPECT_FALSE(fs::exists(kKeptName)) << c.what;
  }
}

// The line a load gives, and the records it reads, tell a records file
// from one that holds none: one value token that is a number is enough.
TEST(RecordsSharedSave, AFileHoldsRecordsWhenOneOfItsValuesIsANumber) {
  struct Case {
    std::string bytes;
    bool records;
  };
  const Case cases[] = {
      {"-7", true},          {"+7", true},
      {"12ab 3", true},      {"// 12 x 9", true},
      {"12ab 5x 7q", false}, {"- + -- ++", false},
      {"// 12 x", false},    {"\x89PNG\r\n\x1a\n", false},
  };
  for (const Case& c : cases) {
    ScopedDataDir dir;
    dir.WriteFile(kScoreFilePath, c.bytes);
    ScoreTable table;
    ScopedLogCapture log;
    LoadScoreFile(table, kScoreFilePath);
    EXPECT_EQ(!log.Contains("holds no records"), c.records) << c.bytes;
    if (!c.records) ExpectRecords(table, ScoreTable{});
  }
}

// A lock another game never lets go of costs the bounded wait and one line,
// and the save still happens.
TEST(RecordsSharedSave, ALockThatCannotBeHadIsOneLineAndTheSaveGoesAhead) {
  ScopedDataDir dir;
  FileLock other;
  ASSERT_EQ(other.Take(std::string(kScoreFilePath) + ".lock", {}), LockResult::Held);
  int pauses = 0;
  const LockPatience patience{3, [](void* count) { ++*static_cast<int*>(count); }, &pauses};
  ScoreTable table = Records(1491, 0, 0, 1, 0, 0);
  ScopedLogCapture log;
  EXPECT_TRUE(SaveSharedRecords(table, kScoreFilePath, nullptr, kSavedAt, patience));
  EXPECT_EQ(pauses, 2);
  EXPECT_EQ(log.Text(),
            "quindle: data/txt/score.txt.lock: another game kept the records locked; saving without the lock\n");
  ExpectRecords(OnDisk(), Records(1491, 0, 0, 1, 0, 0));
}

// A save that dies between writing its temporary and renaming it leaves the
// temporary; the next save clears it, the score file's and the replays'.
TEST(RecordsSharedSave, ASaveClearsWhatADeadGameLeft) {
  ScopedDataDir dir;
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  const std::string dead = std::to_string(child);
  const std::string left[] = {"data/txt/score.txt.tmp-" + dead + "-0", "data/txt/stage2.replay.tmp-" + dead + "-0"};
  for (const std::string& path : left) dir.WriteFile(path, "partial");
  const std::string alive = "data/txt/score.txt.tmp-" + std::to_string(getpid()) + "-0";
  dir.WriteFile(alive, "being written");
  ScoreTable table;
  ScopedLogCapture log;
  SaveRecords(table, Here(), nullptr, kSavedAt);
  for (const std::string& path : left) {
    EXPECT_FALSE(fs::exists(path)) << path;
    EXPECT_TRUE(log.Contains(path + ": removed: left by a game that died while saving")) << log.Text();
  }
  EXPECT_TRUE(fs::exists(alive));
}

// Two games that read the same file at start-up finish different stages at
// the same moment, round after round: both records and both replays stay.
TEST(RecordsSharedSave, TwoGamesFinishingAtOnceKeepBothRecords) {
  ScopedDataDir dir;
  constexpr int kRounds = 20;
  int lost = 0;
  for (int round = 0; round < kRounds; ++round) {
    ASSERT_TRUE(SaveScoreFile(Records(9000, 9000, 9000, 1, 1, 1), kScoreFilePath));
    for (int stage = 0; stage < 3; ++stage) fs::remove(ReplayPathBeside(kScoreFilePath, stage));
    ScoreTable table;
    RunTwoGamesAtOnce([&](int) { LoadRecords(table, Here()); },
                      [&](int stage) {
                        const std::int32_t time = 1000 + round + stage;
                        table.fastestTime[stage] = time;
                        table.highScore[stage] = 5000 + round;
                        return SaveRecords(table, Here(), SampleRun(stage, time).get(), kSavedAt);
                      });
    const ScoreTable disk = OnDisk();
    const bool both = disk.fastestTime[0] == 1000 + round && disk.fastestTime[1] == 1001 + round &&
                      disk.highScore[0] == 5000 + round && disk.highScore[1] == 5000 + round &&
                      ReplayTimeOnDisk(0) == 1000 + round && ReplayTimeOnDisk(1) == 1001 + round;
    if (!both) ++lost;
  }
  EXPECT_EQ(lost, 0) << "rounds that lost a record or a replay, of " << kRounds;
}

}  // namespace
