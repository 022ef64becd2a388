// The best segments on disk: what a read takes from the text, how two
// games' bests merge, and saving among other games.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <set>
#include <string>

#include "platform/file_lock.h"
#include "platform/log.h"
#include "records/score_file.h"
#include "records/segment_file.h"
#include "records/segment_table.h"
#include "tests/support/headless_game.h"
#include "tests/support/two_games_at_once.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Relative, so a test that touches the disk creates its ScopedDataDir first.
const std::string kPath = "data/txt/best_segments.txt";

// Saved files are compared with this text exactly. Both lines begin with #, which is why a read
// passes over them without counting them as left out.
const std::string kHeader =
    "# QUINDLE best segments: hundredths of a second over each stretch of a stage,\n"
    "# from the start to the first split point, between split points, and from the last to the goal.\n";

// A file that is missing reads as an empty string, so a comparison with "" does not prove that the
// file exists.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A set, because a directory is listed in no particular order.
std::set<std::string> NamesIn(const char* folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// The count and the times are set independently, so a test can build a stage whose count does not
// match its times. Slots without a given time keep what they held. Nothing checks the number of
// times: more than kSegmentCapacity would write past the stage's slots.
void SetStage(SegmentTable& table, int stage, std::int32_t count, std::initializer_list<std::int32_t> times) {
  table.segmentCount[stage] = count;
  int i = 0;
  for (const std::int32_t time : times) table.best[stage][i++] = time;
}

SegmentTable Stage(int stage, std::int32_t count, std::initializer_list<std::int32_t> times) {
  SegmentTable table;
  SetStage(table, stage, count, times);
  return table;
}

// Every slot of every stage that holds anything: "s1 3 [100 0 300 0 0]".
std::string Describe(const SegmentTable& table) {
  std::string text;
  for (int stage = 0; stage < 3; ++stage) {
    // A stage with a zero count but a time left in some slot is still shown, and slots beyond the
    // count are printed too, so stale times cannot hide from a comparison.
    bool any = table.segmentCount[stage] != 0;
    for (const std::int32_t time : table.best[stage]) any = any || time != 0;
    if (!any) continue;
    if (!text.empty()) text += " ";
    text += "s" + std::to_string(stage + 1) + " " + std::to_string(table.segmentCount[stage]) + " [";
    for (int i = 0; i < kSegmentCapacity; ++i) {
      text += (i > 0 ? " " : "") + std::to_string(table.best[stage][i]);
    }
    text += "]";
  }
  return text;
}

// A table holding only stage `to`, as table's stage `from`.
SegmentTable Moved(const SegmentTable& table, int from, int to) {
  // Lets cases written for the first stage run on another stage and be compared in the first
  // stage's text.
  SegmentTable moved;
  moved.segmentCount[to] = table.segmentCount[from];
  for (int i = 0; i < kSegmentCapacity; ++i) moved.best[to][i] = table.best[from][i];
  return moved;
}

// Drops both the log and the load's result, so a file that is missing or partly unreadable shows
// up here just as missing bests.
SegmentTable OnDisk() {
  SegmentTable table;
  ScopedLogCapture quiet;
  LoadSegmentFile(table, kPath);
  return table;
}

TEST(SegmentFile, LiesBesideTheScoreFile) {
  EXPECT_EQ(SegmentFilePathBeside(kScoreFilePath), kPath);
  EXPECT_EQ(SegmentFilePathBeside("/home/a/.local/share/quindle/score.txt"),
            "/home/a/.local/share/quindle/best_segments.txt");
  EXPECT_EQ(SegmentFilePathBeside("score.txt"), "best_segments.txt");
}

// A stage's line is taken whole or not at all; a line left out costs only
// its own stage.
TEST(SegmentFile, ReadsEachStageLineWholeOrNotAtAll) {
  // read is in the form Describe gives. leftOut counts the rejected lines, and firstLeftOut is the
  // line number of the first one, counted from 1, or 0 when there is none.
  struct Case {
    const char* what;
    std::string text;
    const char* read;
    int leftOut;
    int firstLeftOut;
  };
  const Case cases[] = {
      {"the game's own file", kHeader + "stage1 4 1234 2345 3456 4567\nstage2 4 1 2 3 4\nstage3 5 9 8 7 6 5\n",
       "s1 4 [1234 2345 3456 4567 0] s2 4 [1 2 3 4 0] s3 5 [9 8 7 6 5]", 0, 0},
      {"nothing", "", "", 0, 0},
      {"lines in any order", "stage3 1 300\nstage1 2 100 200\n", "s1 2 [100 200 0 0 0] s3 1 [300 0 0 0 0]", 0, 0},
      {"CRLF, and no newline at the end", "stage1 2 100 200\r\nstage2 1 300",
       "s1 2 [100 200 0 0 0] s2 1 [300 0 0 0 0]", 0, 0},
      {"comments, blank lines, tabs and spaces", "  # mine\n\n#\n\t stage2  1\t300 \r\n   \n",
       "s2 1 [300 0 0 0 0]", 0, 0},
      {"a stage never ridden", "stage1 0\nstage2 1 300\n", "s2 1 [300 0 0 0 0]", 0, 0},
      {"a segment not ridden yet, and ten minutes", "stage1 3 100 0 60000\n", "s1 3 [100 0 60000 0 0]", 0, 0},
      {"more segments than a stage has", "stage1 6 1 2 3 4 5 6\nstage2 1 300\n", "s2 1 [300 0 0 0 0]", 1, 1},
      {"a count that is no number", "stage1 -1\nstage1 four 1 2 3 4\nstage1\n", "", 3, 1},
      {"fewer times than the count", "stage1 3 100 200\n", "", 1, 1},
      {"more times than the count", "stage1 2 100 200 300\n", "", 1, 1},
      {"a negative time", "stage2 1 300\nstage1 2 -5 100\n", "s2 1 [300 0 0 0 0]", 1, 2},
      {"over ten minutes", "stage1 2 100 60001\nstage3 1 99999999999999999999\n", "", 2, 1},
      {"times that are not plain digits", "stage1 1 +100\nstage2 1 1e3\nstage3 1 12.5\n", "", 3, 1},
      {"garbage among good lines", "stage1 1 100\n\x01\x02 garbage\xff\x00 x\nstage3 1 300\n"s,
       "s1 1 [100 0 0 0 0] s3 1 [300 0 0 0 0]", 1, 2},
      {"lines this game does not know", "stage4 1 100\nStage1 1 100\nbests 3\nstage2 1 300\n",
       "s2 1 [300 0 0 0 0]", 3, 1},
      {"a stage named twice: the first line counts", "stage2 1 300\n\nstage2 1 200\n", "s2 1 [300 0 0 0 0]", 1, 3},
  };
  for (const Case& c : cases) {
    // The old count is beyond the capacity and every slot is filled, so a case without a good
    // stage1 line shows whether the parse clears what was there.
    SegmentTable table = Stage(0, 9, {7, 7, 7, 7, 7});  // emptied first
    LinesLeftOut leftOut;
    EXPECT_EQ(ParseSegmentText(c.text, table, &leftOut), c.leftOut == 0) << c.what;
    EXPECT_EQ(Describe(table), c.read) << c.what;
    EXPECT_EQ(leftOut.count, c.leftOut) << c.what;
    EXPECT_EQ(leftOut.first, c.firstLeftOut) << c.what;
  }
}

TEST(SegmentFile, WritesWhatItReadsBack) {
  const std::string text = kHeader + "stage1 4 1234 2345 3456 4567\nstage3 2 0 60000\n";
  SegmentTable table;
  ASSERT_TRUE(ParseSegmentText(text, table));
  EXPECT_EQ(SegmentFileText(table), text);

  // What no read would take back is not written: such a stage, or such a time.
  SegmentTable odd;
  // A bad time becomes 0 and keeps its place, so the 100 stays the third segment: "stage1 3 0 0
  // 100". A count outside the capacity, as in the next two stages, drops the whole line.
  SetStage(odd, 0, 3, {-5, 60001, 100});
  SetStage(odd, 1, kSegmentCapacity + 1, {1, 2, 3, 4, 5});
  SetStage(odd, 2, -1, {1});
  EXPECT_EQ(SegmentFileText(odd), kHeader + "stage1 3 0 0 100\n");
  EXPECT_EQ(SegmentFileText(SegmentTable{}), kHeader);
}

TEST(SegmentFile, MergeKeepsTheLowerTimeOfTheSameCourse) {
  struct Case {
    const char* what;
    SegmentTable ours, theirs;  // stage 1 only
    const char* merged;
  };
  // A time of 0 or below is no time, so -4 loses to 100. Different counts mean different courses,
  // whose times are not compared: ours keeps 100 200 300 against four times of 1. A count of 9
  // does not fit the slots, so ours is treated as having no bests.
  const Case cases[] = {
      {"the lower time of each segment", Stage(0, 3, {100, 200, 300}), Stage(0, 3, {150, 180, 300}),
       "s1 3 [100 180 300 0 0]"},
      {"a time beats none, none never wins", Stage(0, 3, {0, 200, -4}), Stage(0, 3, {150, 0, 100}),
       "s1 3 [150 200 100 0 0]"},
      {"another course: ours stays", Stage(0, 3, {100, 200, 300}), Stage(0, 4, {1, 1, 1, 1}),
       "s1 3 [100 200 300 0 0]"},
      {"no bests of theirs", Stage(0, 3, {100, 200, 300}), SegmentTable{}, "s1 3 [100 200 300 0 0]"},
      {"none of ours: theirs whole", SegmentTable{}, Stage(0, 4, {1, 2, 3, 4}), "s1 4 [1 2 3 4 0]"},
      {"a count ours cannot have: theirs whole", Stage(0, 9, {5, 5, 5, 5, 5}), Stage(0, 2, {1, 2}),
       "s1 2 [1 2 0 0 0]"},
  };
  // Each case on each stage, with the next stage's bests there to be left alone.
  for (const Case& c : cases) {
    // For the last stage, next wraps round to the first. Theirs has nothing in next, so 700 800
    // must come through the merge unchanged. Moving each result back to the first stage lets one
    // expected text serve all three.
    for (int stage = 0; stage < 3; ++stage) {
      const int next = (stage + 1) % 3;
      SegmentTable ours = Moved(c.ours, 0, stage);
      SetStage(ours, next, 2, {700, 800});
      MergeSegments(ours, Moved(c.theirs, 0, stage));
      EXPECT_EQ(Describe(Moved(ours, stage, 0)), c.merged) << c.what << ", stage " << stage + 1;
      EXPECT_EQ(Describe(Moved(ours, next, 0)), "s1 2 [700 800 0 0 0]") << c.what << ", stage " << stage + 1;
    }
  }
}

TEST(SegmentFile, BestPossibleTimeNeedsEverySegment) {
  struct Case {
    SegmentTable table;
    int stage;
    std::int32_t time;
  };
  // The sum covers the slots within the count: 100 + 200 = 300, with the 999 ignored. One segment
  // without a time makes the result 0, as does a stage without segments or a stage index of 3, one
  // past the last.
  const Case cases[] = {
      {Stage(1, 3, {100, 200, 300}), 1, 600},
      {Stage(1, 2, {100, 200, 999}), 1, 300},  // beyond the count: another course's
      {Stage(1, 3, {100, 0, 300}), 1, 0},
      {Stage(1, 3, {100, 200, 300}), 0, 0},
      {Stage(1, 3, {100, 200, 300}), 3, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(BestPossibleTime(c.table, c.stage), c.time) << Describe(c.table);
}

TEST(SegmentFile, ALoadSaysInOneLineWhatItCouldNotRead) {
  struct Case {
    const char* what;
    const char* bytes;  // null: no file; "/": a folder in its place
    bool clean;
    const char* read;
    std::string log;
  };
  const Case cases[] = {
      {"no file yet", nullptr, true, "", ""},
      {"a good file", "stage2 1 300\n", true, "s2 1 [300 0 0 0 0]", ""},
      {"one bad line", "stage1 1 100\nstage2 x\n", false, "s1 1 [100 0 0 0 0]",
       "quindle: " + kPath + ": line 2 is not a stage's best segments: left out\n"},
      {"bad lines", "\x89PNG\r\n\x1a\nstage1 1 100\n\x01\x02\n", false, "s1 1 [100 0 0 0 0]",
       "quindle: " + kPath + ": 3 lines are not a stage's best segments (the first is line 1): left out\n"},
      {"a folder", "/", false, "",
       "quindle: " + kPath + ": cannot be read (not a regular file): best segments start empty\n"},
  };
  for (const Case& c : cases) {
    ScopedDataDir dir;
    if (c.bytes != nullptr && std::string(c.bytes) == "/") fs::create_directory(kPath);
    else if (c.bytes != nullptr) dir.WriteFile(kPath, c.bytes);
    // Stage 3 starts with a best that no case's file contains, so the load has to empty the table
    // even when there is no file to read.
    SegmentTable table = Stage(2, 1, {5});
    ScopedLogCapture log;
    EXPECT_EQ(LoadSegmentFile(table, kPath), c.clean) << c.what;
    EXPECT_EQ(Describe(table), c.read) << c.what;
    EXPECT_EQ(log.Text(), c.log) << c.what;
  }
}

// Another game saved since this one read the file: each segment keeps the
// lower of the two times, and this game's table shows the merge.
TEST(SegmentFileSave, WhatAnotherGameSavedMeanwhileIsKept) {
  ScopedDataDir dir;
  // Stage 1 merges slot by slot: 100 beats 120, 200 beats 250, and 300 stands because ours has no
  // time there. Stages 2 and 3 each come from one side.
  SegmentTable other = Stage(0, 3, {100, 250, 300});
  SetStage(other, 2, 1, {900});
  SegmentTable ours = Stage(0, 3, {120, 200, 0});  // read before the other game's save
  SetStage(ours, 1, 2, {500, 600});
  ScopedLogCapture log;
  ASSERT_TRUE(SaveSegmentFile(other, kPath));
  ASSERT_TRUE(SaveSegmentFile(ours, kPath));
  const char* merged = "s1 3 [100 200 300 0 0] s2 2 [500 600 0 0 0] s3 1 [900 0 0 0 0]";
  // The save writes the merge back into the caller's table, so memory and disk must agree
  // afterwards.
  EXPECT_EQ(Describe(ours), merged);
  EXPECT_EQ(Describe(OnDisk()), merged);
  EXPECT_EQ(log.Text(), "");
  // The lock file stays in the folder after the save. This check shows that it exists, which the
  // empty read on the next line could not.
  EXPECT_EQ(NamesIn("data/txt"), (std::set<std::string>{"best_segments.txt", "best_segments.txt.lock"}));
  EXPECT_EQ(ReadBytes(kPath + ".lock"), "");
}

// Hand-edited lines a save cannot read are not kept, and it says so.
TEST(SegmentFileSave, LinesOnDiskItCannotReadAreDroppedWithOneLine) {
  ScopedDataDir dir;
  dir.WriteFile(kPath, "stage1 2 100 200 # my best\nstage2 1 300\n");
  SegmentTable ours = Stage(0, 2, {150, 150});
  ScopedLogCapture log;
  EXPECT_TRUE(SaveSegmentFile(ours, kPath));
  EXPECT_EQ(log.Text(),
            "quindle: " + kPath + ": line 1 is not a stage's best segments: not kept in the saved file\n");
  EXPECT_EQ(ReadBytes(kPath), kHeader + "stage1 2 150 150\nstage2 1 300\n");
}

TEST(SegmentFileSave, AFileThatCannotBeWrittenOrReadKeepsWhatIsOnDisk) {
  const std::string old = kHeader + "stage1 1 100\n";
  struct Case {
    const char* what;
    std::string path;
    bool frozen;
    bool tooLarge;
    std::string log;
  };
  const Case cases[] = {
      {"frozen by its owner", kPath, true, false, ""},
      {"no folder", "data/gone/best_segments.txt", false, false, ""},
      {"too large to be this file", kPath, false, true,
       "quindle: " + kPath + ": cannot be read now (too large); the best segments are not saved over it\n"},
  };
  for (const Case& c : cases) {
    ScopedDataDir dir;
    // The padding follows a newline and begins with #, so it would read as a comment; the size
    // alone is what makes the save refuse.
    const std::string bytes = c.tooLarge ? old + std::string(100 << 10, '#') : old;
    dir.WriteFile(kPath, bytes);
    // Renaming a new file over this one needs write permission on the folder, not on the file, so
    // the missing write bits would not by themselves stop a replacement.
    if (c.frozen) fs::permissions(kPath, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Lower than the 100 on disk, so a save that went through would change the bytes.
    SegmentTable ours = Stage(0, 1, {50});
    ScopedLogCapture log;
    EXPECT_FALSE(SaveSegmentFile(ours, c.path)) << c.what;
    EXPECT_EQ(log.Text(), c.log) << c.what;
    EXPECT_EQ(ReadBytes(kPath), bytes) << c.what;
    std::set<std::string> names = NamesIn("data/txt");
    // The lock file may or may not have been made by the time a save gives up; erasing a name that
    // is not in the set does nothing.
    names.erase("best_segments.txt.lock");
    EXPECT_EQ(names, std::set<std::string>{"best_segments.txt"}) << c.what;  // no temporary left
    EXPECT_FALSE(fs::exists("data/gone")) << c.what;
  }
}

// The bests have a lock of their own: a game holding the records' lock does
// not hold them up, one holding theirs costs the bounded wait and one line.
TEST(SegmentFileSave, TakesItsOwnLockAndSavesWithoutItWhenItCannotBeHad) {
  ScopedDataDir dir;
  int pauses = 0;
  // The pause callback counts instead of sleeping, so the test takes no real time. The counter
  // travels through the void pointer, as the lambda captures nothing. With 3 tries, two pauses are
  // expected: none follows the last try.
  const LockPatience patience{3, [](void* count) { ++*static_cast<int*>(count); }, &pauses};
  SegmentTable ours = Stage(0, 1, {100});
  {
    FileLock records;
    ASSERT_EQ(records.Take(std::string(kScoreFilePath) + ".lock", {}), LockResult::Held);
    ScopedLogCapture log;
    EXPECT_TRUE(SaveSegmentFile(ours, kPath, patience));
    EXPECT_EQ(pauses, 0);
    EXPECT_EQ(log.Text(), "");
  }
  FileLock other;
  ASSERT_EQ(other.Take(kPath + ".lock", {}), LockResult::Held);
  // Lower than the 100 saved above, so finding 90 on disk proves that the save without the lock
  // was written.
  ours = Stage(0, 1, {90});
  ScopedLogCapture log;
  EXPECT_TRUE(SaveSegmentFile(ours, kPath, patience));
  EXPECT_EQ(pauses, 2);
  EXPECT_EQ(log.Text(),
            "quindle: " + kPath + ".lock: another game kept the best segments locked; saving without the lock\n");
  EXPECT_EQ(Describe(OnDisk()), "s1 1 [90 0 0 0 0]");
}

TEST(SegmentFileSave, ClearsWhatADeadGameLeft) {
  ScopedDataDir dir;
  // The child exits at once and is waited for, which frees its process id. Without the wait it
  // would remain as a zombie that still holds the id.
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  // The writer's process id is part of a temporary's name, and that tells a leftover from a file
  // still in use: the second name carries this test's own id and has to survive.
  const std::string dead = kPath + ".tmp-" + std::to_string(child) + "-0";
  const std::string alive = kPath + ".tmp-" + std::to_string(getpid()) + "-0";
  dir.WriteFile(dead, "partial");
  dir.WriteFile(alive, "being written");
  // Even a save with no bests to add clears leftovers.
  SegmentTable ours;
  ScopedLogCapture log;
  EXPECT_TRUE(SaveSegmentFile(ours, kPath));
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_EQ(log.Text(), "quindle: " + dead + ": removed: left by a game that died while saving\n");
  EXPECT_TRUE(fs::exists(alive));
}

// Two games that read the same file at start-up improve different segments
// at the same moment, round after round: both improvements stay.
TEST(SegmentFileSave, TwoGamesSavingAtOnceKeepBothBests) {
  ScopedDataDir dir;
  constexpr int kRounds = 20;
  int lost = 0;
  for (int round = 0; round < kRounds; ++round) {
    SegmentTable start = Stage(0, 2, {5000, 5000});
    // The merge keeps lower times, so last round's file would win: round 0 leaves 1000, and the
    // 1001 of round 1 could never replace it.
    fs::remove(kPath);
    ASSERT_TRUE(SaveSegmentFile(start, kPath));
    SegmentTable table;
    RunTwoGamesAtOnce([&](int) { LoadSegmentFile(table, kPath); },
                      [&](int game) {
                        // Each game improves its own segment of stage 1 and a stage of its own. In
                        // round 3, game 0 sets 1003 in the first segment and 2003 in stage 2, game
                        // 1 sets 1004 in the second segment and 2003 in stage 3. Their shared
                        // stage 1 line is where one save could undo the other.
                        table.best[0][game] = 1000 + round + game;
                        SetStage(table, game + 1, 1, {2000 + round});
                        return SaveSegmentFile(table, kPath);
                      });
    const SegmentTable disk = OnDisk();
    const bool both = disk.best[0][0] == 1000 + round && disk.best[0][1] == 1001 + round &&
                      disk.best[1][0] == 2000 + round && disk.best[2][0] == 2000 + round;
    // Lost rounds are counted rather than ending the test, so a failure tells how often the two
    // saves collided.
    if (!both) ++lost;
  }
  EXPECT_EQ(lost, 0) << "rounds that lost a best, of " << kRounds;
}

}  // namespace
