/*
 * Checks how a stage's item and audience text files fill the fixed slots of an ItemSet. The
 * builders write plain numbers in reading order (mini balls, pins, knives, then stands), and each
 * test puts a file in a scratch data folder, runs the reader and compares the slots. Records carry
 * no labels, so one missing or extra number moves what follows, which several cases pin down. The
 * scratch folder has to come first in a test, because the readers' paths are relative to the
 * working directory.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/log.h"
#include "stage/placement_files.h"
#include "tests/support/headless_game.h"

namespace {

std::string Point(int x, int y, int z) {
  return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) + "\n";
}

// Gives each ball its own x and z, such as ball 7 at (7, 1, 107), so a failure shows which record
// landed in a slot. A shorter list is an exact prefix of a longer one, and the cases below cut
// texts by that.
std::string MiniBalls(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += Point(i, 1, 100 + i);
  return text;
}

// The y tells the groups apart: 2 for a pin and 3 for a knife, beside 1 for a mini ball and 4 for
// a stand.
std::string PinsAndKnives() {
  std::string text;
  for (int i = 0; i < 10; ++i) text += Point(200 + i, 2, 0);
  for (int i = 0; i < 3; ++i) text += Point(300 + i, 3, 0);
  return text;
}

// Stand i at (400 + i, 4, i) holding kind i + 1.
std::string Stand(int i, const std::string& kind) {
  return std::to_string(400 + i) + " 4 " + std::to_string(i) + " " + kind + "\n";
}

std::string Stands() { return Stand(0, "1") + Stand(1, "2"); }

std::string WellFormedStage1() { return MiniBalls(45) + PinsAndKnives() + Stands(); }

void ExpectAt(const Item& item, float x, float y, float z) {
  EXPECT_FLOAT_EQ(item.position.x, x);
  EXPECT_FLOAT_EQ(item.position.y, y);
  EXPECT_FLOAT_EQ(item.position.z, z);
}

// The first `present` slots are present with the radius, every other slot absent at the origin.
void ExpectPrefix(const Item* slots, int capacity, int present, float radius, const char* what) {
  for (int i = 0; i < capacity; ++i) {
    SCOPED_TRACE(std::string(what) + " " + std::to_string(i));
    if (i < present) {
      EXPECT_EQ(slots[i].state, ItemState::Present);
      EXPECT_FLOAT_EQ(slots[i].radius, radius);
    } else {
      EXPECT_EQ(slots[i].state, ItemState::Absent);
      ExpectAt(slots[i], 0, 0, 0);
    }
  }
}

// One file and the slots it must fill. The three counts are lengths of prefixes, while stands are
// listed by index because a bad kind can leave a gap before a good one.
struct PlacementCase {
  const char* name;
  std::string file;  // stage-1 item file
  int miniBalls;
  int pins;
  int knives;
  std::vector<int> standsPresent;
  // Extra checks on places and kinds; may be null, and the test then skips them.
  std::function<void(const ItemSet&)> check;
};

// Test listings show the case's name, not its bytes.
void PrintTo(const PlacementCase& placement, std::ostream* out) { *out << placement.name; }

class PlacementFile : public testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementFile, FillsTheStageOneSlots) {
  const PlacementCase& c = GetParam();
  ScopedDataDir dir;
  dir.WriteFile("data/txt/stage1_item.txt", c.file);
  HeadlessGame h;
  // A stale touch from before the read: a file that fills stand 0 has to reset it, which the loop
  // over the stands checks.
  h.game.items.standTouching[0] = 1;
  ReadItemFile(h.game.items, 0);
  const ItemSet& items = h.game.items;
  ExpectPrefix(items.miniBalls, kMiniBallCapacity, c.miniBalls, 1.8f, "mini ball");
  ExpectPrefix(items.pins, kPinCapacity, c.pins, 1.8f, "pin");
  ExpectPrefix(items.knives, kKnifeCapacity, c.knives, 1.8f, "knife");
  for (int i = 0; i < kBallStandCapacity; ++i) {
    SCOPED_TRACE("stand " + std::to_string(i));
    const bool present = std::find(c.standsPresent.begin(), c.standsPresent.end(), i) !=
                         c.standsPresent.end();
    EXPECT_EQ(items.ballStands[i].state, present ? ItemState::Present : ItemState::Absent);
    if (present) {
      EXPECT_FLOAT_EQ(items.ballStands[i].radius, 1.5f);
      EXPECT_EQ(items.standTouching[i], 0);
    }
  }
  if (c.check) c.check(items);
}

// Swaps mini ball 5 for the given record. Cutting MiniBalls(6) off the front of MiniBalls(45)
// leaves balls 6 to 44, so 5 + 1 + 39 records keep the group at 45 and the only thing wrong is the
// record itself.
std::string WithMiniBallFive(const std::string& record) {
  return MiniBalls(5) + record + MiniBalls(45).substr(MiniBalls(6).size()) + PinsAndKnives() +
         Stands();
}

// A number that cannot be read, is nan or inf, or overflows ends the reading: 1e60 in ball 5
// leaves 5 balls and no pins, knives or stands. A bad stand kind costs only that stand.
const PlacementCase kPlacementCases[] = {
    {"WellFormed", WellFormedStage1(), 45, 10, 3, {0, 1},
     [](const ItemSet& items) {
       ExpectAt(items.miniBalls[44], 44, 1, 144);
       ExpectAt(items.pins[9], 209, 2, 0);
       ExpectAt(items.knives[2], 302, 3, 0);
       ExpectAt(items.ballStands[1], 401, 4, 1);
       EXPECT_EQ(IndexOf(items.ballStands[0].kind), 1);
       EXPECT_EQ(IndexOf(items.ballStands[1].kind), 2);
     }},
    {"RecordSplitOverLines", "1 2\n3 " + MiniBalls(45).substr(Point(0, 1, 100).size()) +
                                 PinsAndKnives() + Stands(),
     45, 10, 3, {0, 1},
     [](const ItemSet& items) {
       ExpectAt(items.miniBalls[0], 1, 2, 3);
       ExpectAt(items.miniBalls[1], 1, 1, 101);
     }},
    {"RecordsPastTheCountIgnored", WellFormedStage1() + MiniBalls(96), 45, 10, 3, {0, 1},
     [](const ItemSet& items) { EXPECT_EQ(IndexOf(items.ballStands[1].kind), 2); }},
    {"GroupOneShortShiftsTheRest", MiniBalls(44) + PinsAndKnives() + Stands(), 45, 10, 3, {0},
     [](const ItemSet& items) {
       ExpectAt(items.miniBalls[44], 200, 2, 0);  // the first pin
       ExpectAt(items.pins[9], 300, 3, 0);        // the first knife
       ExpectAt(items.knives[2], 400, 4, 0);      // the first stand's place
       ExpectAt(items.ballStands[0], 1, 401, 4);  // its kind, then the second stand
       // Only the number 2 is left after this, too little for stand 1, so it stays absent.
       EXPECT_EQ(IndexOf(items.ballStands[0].kind), 1);
     }},
    {"KindWrittenAsFloat", MiniBalls(45) + PinsAndKnives() + Stand(0, "1.0") + Stand(1, "2"), 45,
     10, 3, {0, 1},
     [](const ItemSet& items) {
       EXPECT_EQ(IndexOf(items.ballStands[0].kind), 1);
       ExpectAt(items.ballStands[1], 0, 401, 4);  // ".0" became the next x
       // The z written for this stand is taken as its kind, and the 2 is left over.
       EXPECT_EQ(IndexOf(items.ballStands[1].kind), 1);
     }},
    {"ShortFile", MiniBalls(20) + "20 1", 20, 0, 0, {}, nullptr},
    {"UnreadableNumber", WithMiniBallFive("5 abc 105\n"), 5, 0, 0, {}, nullptr},
    {"NotANumber", WithMiniBallFive("nan 1 105\n"), 5, 0, 0, {}, nullptr},
    {"Infinite", WithMiniBallFive("5 1 inf\n"), 5, 0, 0, {}, nullptr},
    {"Overflowing", WithMiniBallFive("5 1 1e60\n"), 5, 0, 0, {}, nullptr},
    {"StandKindOutOfRange", MiniBalls(45) + PinsAndKnives() + Stand(0, "7") + Stand(1, "3"), 45,
     10, 3, {1},
     [](const ItemSet& items) {
       // Kind 7 empties its own stand only: its four numbers were read, so stand 1 still starts at
       // its own x.
       ExpectAt(items.ballStands[0], 0, 0, 0);
       EXPECT_EQ(IndexOf(items.ballStands[1].kind), 3);
     }},
    {"NegativeStandKind", MiniBalls(45) + PinsAndKnives() + Stand(0, "2") + Stand(1, "-1"), 45,
     10, 3, {0}, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Stage1, PlacementFile, testing::ValuesIn(kPlacementCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlacementFiles, MissingItemFileLeavesTheStageEmpty) {
  ScopedDataDir dir;
  HeadlessGame h;
  // Marked present beforehand, so the test sees the reader clear the slots and not just find them
  // empty.
  h.game.items.miniBalls[3].state = ItemState::Present;
  h.game.items.ballStands[0].state = ItemState::Present;
  ReadItemFile(h.game.items, 0);
  EXPECT_EQ(h.game.items.miniBalls[3].state, ItemState::Absent);
  EXPECT_EQ(h.game.items.ballStands[0].state, ItemState::Absent);
}

TEST(PlacementFiles, StageOneAfterStageThreeLeavesTheExtraSlotsAbsent) {
  ScopedDataDir dir;
  std::string stage3 = MiniBalls(99);
  // Pins and knives have the same three-number record, so one loop of 42 writes both groups.
  for (int i = 0; i < 35 + 7; ++i) stage3 += Point(500 + i, 5, 5);
  for (int i = 0; i < 15; ++i) stage3 += Stand(i, "2");
  dir.WriteFile("data/txt/stage3_item.txt", stage3);
  dir.WriteFile("data/txt/stage1_item.txt", WellFormedStage1());
  HeadlessGame h;
  ReadItemFile(h.game.items, 2);
  // Without a filled stand 14 here, the checks after the second read could pass with nothing
  // having been cleared.
  ASSERT_EQ(h.game.items.ballStands[14].state, ItemState::Present);
  ReadItemFile(h.game.items, 0);
  ExpectPrefix(h.game.items.miniBalls, kMiniBallCapacity, 45, 1.8f, "mini ball");
  ExpectPrefix(h.game.items.pins, kPinCapacity, 10, 1.8f, "pin");
  ExpectPrefix(h.game.items.knives, kKnifeCapacity, 3, 1.8f, "knife");
  ExpectPrefix(h.game.items.ballStands, kBallStandCapacity, 2, 1.5f, "stand");
}

TEST(PlacementFiles, AudienceKeepsWhatTheLastReadsLeft) {
  ScopedDataDir dir;
  std::string stage1;
  // y is 7 in this file and 8 in stage 3's, which tells whose place a member holds.
  for (int i = 0; i < kAudienceCount; ++i) stage1 += Point(i, 7, -i);
  std::string stage3;
  for (int i = 0; i < 10; ++i) stage3 += Point(100 + i, 8, 0);
  dir.WriteFile("data/txt/stage1_human.txt", stage1);
  dir.WriteFile("data/txt/stage3_human.txt", stage3 + "100 8");  // member 10 cut short
  HeadlessGame h;
  const Vec3* audience = h.game.items.audiencePositions;

  ReadAudienceFile(h.game.items, 0);
  ReadAudienceFile(h.game.items, 1);  // no file: stage 1's audience stays
  EXPECT_FLOAT_EQ(audience[34].x, 34);
  EXPECT_FLOAT_EQ(audience[34].z, -34);

  ReadAudienceFile(h.game.items, 2);
  EXPECT_FLOAT_EQ(audience[9].x, 109);
  EXPECT_FLOAT_EQ(audience[9].y, 8);
  EXPECT_FLOAT_EQ(audience[10].x, 10);  // not fully read: the old place
  EXPECT_FLOAT_EQ(audience[10].y, 7);
  EXPECT_FLOAT_EQ(audience[34].x, 34);
}

}  // namespace

// A device never ends and a FIFO never opens; either would hang a reader that
// took them for files.
TEST(PlacementFiles, SpecialOrHugeFilesAreRefusedWithALogLine) {
  ScopedDataDir dir;
  std::filesystem::create_symlink("/dev/zero", "data/txt/stage1_item.txt");
  ASSERT_EQ(mkfifo("data/txt/stage1_human.txt", 0644), 0);
  // 5 << 20 is 5,242,880 blanks: a regular file, refused for its size alone.
  dir.WriteFile("data/txt/stage2_item.txt", std::string(5 << 20, ' '));
  HeadlessGame h;
  h.game.items.miniBalls[0].state = ItemState::Present;
  h.game.items.audiencePositions[0] = Vec3{1, 2, 3};
  ScopedLogCapture log;
  ReadItemFile(h.game.items, 0);
  ReadAudienceFile(h.game.items, 0);
  ReadItemFile(h.game.items, 1);
  // A refused item file still clears the items, while a refused audience file leaves the old
  // places alone.
  EXPECT_EQ(h.game.items.miniBalls[0].state, ItemState::Absent);
  EXPECT_FLOAT_EQ(h.game.items.audiencePositions[0].y, 2);
  // The whole log is compared, so the lines must come in the order of the three reads and an extra
  // one fails.
  EXPECT_EQ(log.Text(),
            "quindle: data/txt/stage1_item.txt: cannot load (not a regular file)\n"
            "quindle: data/txt/stage1_human.txt: cannot load (not a regular file)\n"
            "quindle: data/txt/stage2_item.txt: cannot load (too large)\n");
}

// A finite place no stage reaches (rays are cast down from every item) is
// read past and left out; the records after it stay in step.
TEST(PlacementFiles, AnItemFarOutsideAnyStageIsLeftOutWithOneLine) {
  ScopedDataDir dir;
  // 3e30 still fits a float, unlike the 1e60 above, so the record reads in full and only its place
  // is refused.
  const std::string far = "5 1 3e30\n";
  dir.WriteFile("data/txt/stage1_item.txt", MiniBalls(5) + far +
                                                MiniBalls(45).substr(MiniBalls(6).size()) +
                                                PinsAndKnives() + "-2e6 4 0 1\n" + Stand(1, "2"));
  HeadlessGame h;
  ScopedLogCapture log;
  ReadItemFile(h.game.items, 0);
  const ItemSet& items = h.game.items;
  EXPECT_EQ(items.miniBalls[5].state, ItemState::Absent);
  EXPECT_EQ(items.miniBalls[4].state, ItemState::Present);
  ExpectAt(items.miniBalls[6], 6, 1, 106);
  ExpectAt(items.knives[2], 302, 3, 0);
  EXPECT_EQ(items.ballStands[0].state, ItemState::Absent);
  ExpectAt(items.ballStands[1], 401, 4, 1);
  // Two items were left out, mini ball 5 and stand 0, yet the file gets a single line.
  EXPECT_EQ(log.Text(), "quindle: data/txt/stage1_item.txt: an item far outside any stage is left out\n");
}
