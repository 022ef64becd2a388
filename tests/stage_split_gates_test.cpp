/*
 * Checks when a step counts as passing a split gate and how gates are read from text. The crossing
 * cases give CrossesGate a from and a to point and expect it to count only a forward step that
 * meets the line between its ends and near the floor. The file tests write records of six numbers
 * into a scratch folder, read them into a SplitGateSet and compare the count, the fields and what
 * was logged.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "platform/log.h"
#include "stage/split_gates.h"
#include "tests/support/headless_game.h"

namespace {

// A case's words as a test name.
std::string TestName(const char* words) {
  // A gtest name may hold only letters, digits and underscores, so "diagonal, near one end"
  // becomes "diagonalnearoneend". Two cases in a table that differ only in spaces or punctuation
  // would clash.
  std::string name;
  for (const char* p = words; *p; ++p) {
    // The cast keeps a negative char away from isalnum, whose result is undefined for it.
    if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
  }
  return name;
}

// Across the course at z 20, riding towards +z, 30 either side of x 10, on a floor at y 5.
const SplitGate kStraight{{10.0f, 5.0f, 20.0f}, 0.0f, 1.0f, 30.0f};
// Ridden along (0.6, 0.8): its line runs along (0.8, -0.6) through the origin.
const SplitGate kDiagonal{{0.0f, 0.0f, 0.0f}, 0.6f, 0.8f, 30.0f};

struct CrossingCase {
  const char* name;
  SplitGate gate;
  Vec3 from, to;
  bool crosses;
};

void PrintTo(const CrossingCase& c, std::ostream* out) { *out << c.name; }

// A point at height 1, given by the distance ridden past the diagonal gate and the offset along
// its line. OnDiagonal(1, 29) is (0.6 + 23.2, 1, 0.8 - 17.4) = (23.8, 1, -16.6).
Vec3 OnDiagonal(float along, float side) { return {0.6f * along + 0.8f * side, 1.0f, 0.8f * along - 0.6f * side}; }

// Height too is judged where the step meets the line: falling from y 45 to -5 meets z 20 halfway,
// at y 20, inside the band though both ends lie outside it. The first slanting case meets the line
// at x 35, within -20 to 40, the second at x 45.
const CrossingCase kCrossingCases[] = {
    {"forwards", kStraight, {10, 6, 19}, {10, 6, 21}, true},
    {"backwards", kStraight, {10, 6, 21}, {10, 6, 19}, false},
    {"ending on the line", kStraight, {10, 6, 19}, {10, 6, 20}, true},
    {"starting on the line", kStraight, {10, 6, 20}, {10, 6, 22}, false},
    {"staying before it", kStraight, {10, 6, 18}, {10, 6, 19.9f}, false},
    {"beside it, not across", kStraight, {-10, 6, 19}, {30, 6, 19}, false},
    {"just inside the near end", kStraight, {-19.5f, 6, 19}, {-19.5f, 6, 21}, true},
    {"past the near end", kStraight, {-20.5f, 6, 19}, {-20.5f, 6, 21}, false},
    {"past the far end", kStraight, {40.5f, 6, 19}, {40.5f, 6, 21}, false},
    // Where the step meets the line counts, not where it starts or ends.
    {"slanting in from outside", kStraight, {45, 6, 15}, {25, 6, 25}, true},
    {"slanting out from inside", kStraight, {35, 6, 15}, {55, 6, 25}, false},
    {"jumping well over the floor", kStraight, {10, 29, 19}, {10, 29, 21}, true},
    {"above the band", kStraight, {10, 31, 19}, {10, 31, 21}, false},
    {"falling through the band", kStraight, {10, 45, 18}, {10, -5, 22}, true},
    {"a little under the floor", kStraight, {10, 2, 19}, {10, 2, 21}, true},
    {"on a floor below", kStraight, {10, 0, 19}, {10, 0, 21}, false},
    {"diagonal forwards", kDiagonal, OnDiagonal(-1, 0), OnDiagonal(1, 0), true},
    {"diagonal backwards", kDiagonal, OnDiagonal(1, 0), OnDiagonal(-1, 0), false},
    {"diagonal, crossing along the old z", kDiagonal, {0, 1, -1}, {0, 1, 1}, true},
    {"diagonal, near one end", kDiagonal, OnDiagonal(-1, 29), OnDiagonal(1, 29), true},
    {"diagonal, past the other end", kDiagonal, OnDiagonal(-1, -31), OnDiagonal(1, -31), false},
};

class GateCrossing : public testing::TestWithParam<CrossingCase> {};

TEST_P(GateCrossing, CountsOnlyForwardsBetweenTheEndsAndNearTheFloor) {
  const CrossingCase& c = GetParam();
  EXPECT_EQ(CrossesGate(c.gate, c.from, c.to), c.crosses);
}

INSTANTIATE_TEST_SUITE_P(Steps, GateCrossing, testing::ValuesIn(kCrossingCases),
                         [](const testing::TestParamInfo<CrossingCase>& info) { return TestName(info.param.name); });

// A ride along the course in small steps crosses once, however it meets the line.
TEST(GateCrossing, SmallStepsOverTheLineCountOnce) {
  int crossings = 0;
  // Quarters are exact in a float, so one step ends at z 20 and the next starts there. The first
  // counts and the second does not, which gives 1 and not 0 or 2.
  for (float z = 15.0f; z < 25.0f; z += 0.25f) crossings += CrossesGate(kStraight, {10, 6, z}, {10, 6, z + 0.25f});
  EXPECT_EQ(crossings, 1);
}

// A good gate at (x, 0, 20) facing +z with half width 30; x numbers the records, so a test can
// tell which were kept.
std::string Record(const std::string& x) { return x + " 0 20 0 1 30\n"; }

// What the reader says about the file.
enum class Said { Nothing, Problem, Either };

struct FileCase {
  const char* name;
  std::string text;
  int count;
  // Either is for files where the test does not hold the reader to logging or to staying silent.
  Said said;
};

void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

const FileCase kFileCases[] = {
    {"one record", Record("1"), 1, Said::Nothing},
    {"four records", Record("1") + Record("2") + Record("3") + Record("4"), 4, Said::Nothing},
    {"five records, the fifth unread", Record("1") + Record("2") + Record("3") + Record("4") + Record("5"), 4, Said::Nothing},
    {"all on one line", "1 0 20 0 1 30 2 0 20 0 1 30", 2, Said::Nothing},
    {"forward not a unit", Record("1") + "2 0 20 1 1 30\n" + Record("3"), 1, Said::Problem},
    {"forward of no length", Record("1") + "2 0 20 0 0 30\n" + Record("3"), 1, Said::Problem},
    {"forward nearly a unit", "1 0 20 0.6 0.799 30\n", 1, Said::Nothing},
    {"not a number", Record("1") + "2 0 20 nan 1 30\n" + Record("3"), 1, Said::Either},
    {"no half width", Record("1") + "2 0 20 0 1 0\n" + Record("3"), 1, Said::Problem},
    {"far out of any stage", Record("1") + "2e7 0 20 0 1 30\n" + Record("3"), 1, Said::Problem},
    {"cut short", Record("1") + Record("2") + "3 0 20 0 1", 2, Said::Either},
    {"words", Record("1") + "split 0 20 0 1 30\n", 1, Said::Either},
    {"empty", "", 0, Said::Nothing},
};

class SplitFile : public testing::TestWithParam<FileCase> {};

TEST_P(SplitFile, ReadsRecordsUntilOneCannotBeUsed) {
  const FileCase& c = GetParam();
  ScopedDataDir dir;
  dir.WriteFile("split.txt", c.text);
  SplitGateSet set;
  set.count = 3;  // left over from another stage
  ScopedLogCapture log;
  ReadSplitFileAt(set, "split.txt");
  ASSERT_EQ(set.count, c.count);
  for (int i = 0; i < set.count; ++i) {
    EXPECT_FLOAT_EQ(set.gates[i].centre.x, static_cast<float>(i + 1));
    EXPECT_FLOAT_EQ(set.gates[i].centre.z, 20.0f);
    EXPECT_FLOAT_EQ(set.gates[i].halfWidth, 30.0f);
  }
  if (c.said != Said::Either) {
    EXPECT_EQ(log.Contains("split.txt"), c.said == Said::Problem) << log.Text();
  }
}

INSTANTIATE_TEST_SUITE_P(Records, SplitFile, testing::ValuesIn(kFileCases),
                         [](const testing::TestParamInfo<FileCase>& info) { return TestName(info.param.name); });

TEST(SplitFile, KeepsEveryFieldOfARecord) {
  ScopedDataDir dir;
  dir.WriteFile("split.txt", "-209.369 16.000 500.500 -0.600 0.800 15.500\n");
  SplitGateSet set;
  ReadSplitFileAt(set, "split.txt");
  ASSERT_EQ(set.count, 1);
  const SplitGate& g = set.gates[0];
  EXPECT_FLOAT_EQ(g.centre.x, -209.369f);
  EXPECT_FLOAT_EQ(g.centre.y, 16.0f);
  EXPECT_FLOAT_EQ(g.centre.z, 500.5f);
  EXPECT_FLOAT_EQ(g.forwardX, -0.6f);
  EXPECT_FLOAT_EQ(g.forwardZ, 0.8f);
  EXPECT_FLOAT_EQ(g.halfWidth, 15.5f);
}

TEST(SplitFile, MissingFileLeavesNoGatesAndSaysSo) {
  ScopedDataDir dir;
  SplitGateSet set;
  set.count = 2;
  ScopedLogCapture log;
  ReadSplitFileAt(set, "data/txt/stage1_split.txt");
  // A missing file is reported, unlike an empty one, though both leave 0 gates.
  EXPECT_EQ(set.count, 0);
  EXPECT_TRUE(log.Contains("data/txt/stage1_split.txt")) << log.Text();
}

TEST(SplitFile, EachStageReadsItsOwnFile) {
  ScopedDataDir dir;
  for (int stage = 1; stage <= 3; ++stage) {
    std::string text;
    // Stage 1 gets 2 records from x 101 and stage 3 gets 4 from x 301, so both the count and the
    // first x show which file was read.
    for (int i = 0; i <= stage; ++i) text += Record(std::to_string(stage * 100 + i + 1));
    dir.WriteFile("data/txt/stage" + std::to_string(stage) + "_split.txt", text);
  }
  for (int stage = 0; stage < 3; ++stage) {
    SCOPED_TRACE(stage);
    SplitGateSet set;
    ReadSplitFile(set, stage);
    ASSERT_EQ(set.count, stage + 2);
    EXPECT_FLOAT_EQ(set.gates[0].centre.x, static_cast<float>((stage + 1) * 100 + 1));
  }
  // Stage numbers just outside 0 to 2 must empty the set, which starts with 1 gate.
  for (int outside : {-1, 3}) {
    SplitGateSet set;
    set.count = 1;
    ReadSplitFile(set, outside);
    EXPECT_EQ(set.count, 0) << outside;
  }
}

}  // namespace
