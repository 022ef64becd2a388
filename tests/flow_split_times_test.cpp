#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "app/message_loop.h"
#include "flow/panels.h"
#include "flow/split_banner_scene.h"
#include "flow/split_times.h"
#include "records/replay_file.h"
#include "records/score_file.h"
#include "records/segment_file.h"
#include "tests/support/headless_game.h"
#include "tools/bot/play_stage.h"
#include "tools/bot/route_source.h"

namespace {
namespace fs = std::filesystem;

SplitGate Gate(float x, float z, float forwardX, float forwardZ, float halfWidth) {
  SplitGate gate;
  gate.centre = {x, 0.0f, z};
  gate.forwardX = forwardX;
  gate.forwardZ = forwardZ;
  gate.halfWidth = halfWidth;
  return gate;
}

// A run on a straight course north with two split points, the race clock
// set by hand at each update.
class SplitRun : public ::testing::Test {
 protected:
  void SetUp() override {
    SplitGateSet& gates = game().splits.gates;
    gates.gates[0] = Gate(0, 100, 0, 1, 20);
    gates.gates[1] = Gate(0, 200, 0, 1, 20);
    gates.count = 2;
    game().clock.racePhase = RacePhase::Running;
    game().player.position = {0, 1, 80};
  }
  Game& game() { return h_.game; }
  // One update that moves the ball to (x, z) with the clock showing hundredths.
  void RideTo(float x, float z, std::int32_t hundredths) {
    const Vec3 from = game().player.position;
    game().player.position = {x, 1, z};
    game().clock.clockSeconds = hundredths / 100;
    game().clock.clockTenths = hundredths % 100 / 10;
    game().clock.clockHundredths = hundredths % 10;
    TimeRunSplits(game(), from);
  }
  // Rides north in steps of 10 from where the ball is to z, the clock at one hundredth a unit.
  void RideNorthTo(float z) {
    while (game().player.position.z < z) {
      const float next = game().player.position.z + 10.0f;
      RideTo(0, next, static_cast<std::int32_t>(next));
    }
  }
  HeadlessGame h_;
};

TEST_F(SplitRun, EachPointIsTimedOnceInOrderWithItsDifferenceToTheRecordRun) {
  SplitState& splits = game().splits;
  splits.recordRun.passed = 2;
  splits.recordRun.hundredths[0] = 142;
  splits.recordRun.hundredths[1] = 150;
  splits.recordRunTimed = true;
  RideTo(0, 95, 95);
  EXPECT_EQ(splits.run.passed, 0);
  RideTo(0, 105, 100);
  ASSERT_EQ(splits.run.passed, 1);
  EXPECT_EQ(splits.run.hundredths[0], 100);
  EXPECT_EQ(splits.notice.gate, 0);
  EXPECT_EQ(splits.notice.stepsLeft, kSplitNoticeSteps);
  EXPECT_TRUE(splits.notice.againstRecord);
  EXPECT_EQ(splits.notice.difference, -42);
  // Back over the first point and forwards again: it was passed already.
  RideTo(0, 95, 110);
  RideTo(0, 105, 120);
  EXPECT_EQ(splits.run.passed, 1);
  RideTo(0, 199, 160);
  RideTo(0, 201, 163);
  ASSERT_EQ(splits.run.passed, 2);
  EXPECT_EQ(splits.run.hundredths[1], 163);
  EXPECT_EQ(splits.notice.gate, 1);
  EXPECT_EQ(splits.notice.difference, 13);
  // The notice goes after its two seconds.
  for (int i = 0; i < kSplitNoticeSteps - 1; ++i) RideTo(0, 201, 163);
  EXPECT_EQ(splits.notice.gate, 1);
  RideTo(0, 201, 163);
  EXPECT_EQ(splits.notice.gate, -1);
}

TEST_F(SplitRun, CrossingsThatAreNoPassingCountNothing) {
  const struct {
    const char* what;
    Vec3 from;
    Vec3 to;
    RacePhase phase;
  } cases[] = {
      {"backwards", {0, 1, 105}, {0, 1, 95}, RacePhase::Running},
      {"outside the walls", {25, 1, 95}, {25, 1, 105}, RacePhase::Running},
      {"far above it", {0, 40, 95}, {0, 40, 105}, RacePhase::Running},
      {"put back at the start after a fall", {0, -30, 250}, {0, 1, -30}, RacePhase::Running},
      {"a jump of more than a step's travel", {0, 1, 60}, {0, 1, 140}, RacePhase::Running},
      {"before the clock runs", {0, 1, 95}, {0, 1, 105}, RacePhase::BeforeStart},
      {"after the goal", {0, 1, 95}, {0, 1, 105}, RacePhase::Stopped},
  };
  for (const auto& c : cases) {
    game().splits.run = SplitTimes{};
    game().clock.racePhase = c.phase;
    game().player.position = c.to;
    TimeRunSplits(game(), c.from);
    EXPECT_EQ(game().splits.run.passed, 0) << c.what;
  }
}

TEST_F(SplitRun, ThePointsAreTakenInOrder) {
  // The second point lies on the way; the first off to the side.
  game().splits.gates.gates[0] = Gate(300, 100, 0, 1, 20);
  RideNorthTo(220);
  EXPECT_EQ(game().splits.run.passed, 0);
}

TEST_F(SplitRun, BestSegmentsKeepTheFastestOfEachStretch) {
  SplitState& splits = game().splits;
  game().scenery.selectedStage = 1;
  RideNorthTo(210);
  FinishRunSplits(game(), 300);
  EXPECT_EQ(splits.best.segmentCount[1], 3);
  EXPECT_EQ(splits.best.best[1][0], 100);
  EXPECT_EQ(splits.best.best[1][1], 100);
  EXPECT_EQ(splits.best.best[1][2], 100);
  EXPECT_EQ(BestPossibleTime(splits.best, 1), 300);
  EXPECT_TRUE(splits.bestChanged);
  // A second run: slower to the first point, faster between, slower home.
  splits.bestChanged = false;
  splits.run = SplitTimes{};
  game().player.position = {0, 1, 80};
  RideTo(0, 95, 120);
  RideTo(0, 105, 130);
  RideTo(0, 195, 170);
  RideTo(0, 205, 180);
  FinishRunSplits(game(), 400);
  EXPECT_EQ(splits.best.best[1][0], 100);
  EXPECT_EQ(splits.best.best[1][1], 50);
  EXPECT_EQ(splits.best.best[1][2], 100);
  EXPECT_EQ(BestPossibleTime(splits.best, 1), 250);
  EXPECT_TRUE(splits.bestChanged);
}

TEST_F(SplitRun, AStageWhosePointsChangedStartsItsBestSegmentsOver) {
  SplitState& splits = game().splits;
  game().scenery.selectedStage = 0;
  splits.best.segmentCount[0] = 4;
  for (std::int32_t& time : splits.best.best[0]) time = 10;
  RideNorthTo(110);
  EXPECT_EQ(splits.best.segmentCount[0], 3);
  EXPECT_EQ(splits.best.best[0][0], 100);
  EXPECT_EQ(splits.best.best[0][1], 0);
  EXPECT_EQ(splits.best.best[0][3], 0);
  EXPECT_EQ(BestPossibleTime(splits.best, 0), 0);
}

TEST_F(SplitRun, AWatchedRunIsTimedButBettersNoSegment) {
  game().replay.watching = true;
  RideNorthTo(210);
  FinishRunSplits(game(), 300);
  EXPECT_EQ(game().splits.run.passed, 2);
  EXPECT_FALSE(game().splits.bestChanged);
  EXPECT_EQ(game().splits.best.segmentCount[0], 0);
}

// Quitting from a run, or closing the window, keeps what it bettered, as
// leaving it for stage select does.
TEST(BestSegmentsKept, OnTheWayOutOfTheGame) {
  for (const bool closing : {false, true}) {
    ScopedDataDir dir;
    dir.WriteFile("data/txt/.keep", "");
    HeadlessGame h;
    SplitState& splits = h.game.splits;
    splits.best.segmentCount[0] = 2;
    splits.best.best[0][0] = 100;
    splits.best.best[0][1] = 200;
    splits.bestChanged = true;
    if (closing) {
      EXPECT_FALSE(HandleSystemEvent(h.game, SystemEvent::CloseRequested));
    } else {
      h.game.panels.open = Panel::QuitQuestion;
      h.game.input.pressed = InputRecord::Bit(Button::Yes);
      StepQuitQuestion(h.game);
      ASSERT_TRUE(h.game.flow.quitRequested);
    }
    SegmentTable kept;
    ASSERT_TRUE(LoadSegmentFile(kept, SegmentFilePathBeside(h.game.recordsLocation.scoreFile)));
    EXPECT_EQ(kept.segmentCount[0], 2);
    EXPECT_EQ(kept.best[0][0], 100);
    EXPECT_EQ(kept.best[0][1], 200);
    EXPECT_FALSE(splits.bestChanged) << (closing ? "closing" : "quitting");
  }
}

TEST(SplitBanner, SpansTheGateWallToWallAboveTheFloor) {
  SplitGate gate = Gate(10, 20, 0, 1, 25);
  gate.centre.y = 4;
  Vec3 corners[4];
  SplitBannerCorners(gate, corners);
  // Riding north, the left end lies west.
  EXPECT_FLOAT_EQ(corners[0].x, -15);
  EXPECT_FLOAT_EQ(corners[1].x, 35);
  EXPECT_FLOAT_EQ(corners[0].y, 4 + kSplitBannerTop);
  EXPECT_FLOAT_EQ(corners[2].y, 4 + kSplitBannerBottom);
  for (const Vec3& corner : corners) EXPECT_FLOAT_EQ(corner.z, 20);
}

// The first stage with three split points of its own on the bot's way.
constexpr const char* kStageOneSplits =
    "0 0 300 0 1 25\n"
    "-200 0 500.5 -1 0 15.5\n"
    "-426.5 0 200 0 -1 27\n";

// The record run's times at the points, ridden again at the next intro, are
// the times its run was given as it passed them.
TEST(RecordRunSplits, RidingTheRecordRunAgainGivesItsOwnTimes) {
  ScopedDataDir dir;
  fs::copy(fs::path(QUINDLE_SOURCE_DIR) / "data", dir.Path() / "data",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  fs::remove(dir.Path() / "data/txt/score.txt");
  dir.WriteFile("data/txt/stage1_split.txt", kStageOneSplits);
  std::vector<bot::Waypoint> route;
  ASSERT_TRUE(bot::RouteForStage(1, route));
  auto rig = std::make_unique<bot::BotRig>();
  bot::BootGame(*rig);
  const bot::RunReport first = bot::PlayStage(*rig, 1, route);
  ASSERT_TRUE(first.backAtSelect);
  const SplitTimes ridden = rig->game.splits.run;
  ASSERT_EQ(ridden.passed, 3);
  const std::int32_t total = first.seconds * 100 + first.hundredths;
  EXPECT_LT(ridden.hundredths[0], ridden.hundredths[1]);
  EXPECT_LT(ridden.hundredths[1], ridden.hundredths[2]);
  EXPECT_LT(ridden.hundredths[2], total);
  // Every segment of a first run is its best: together the run's time.
  EXPECT_EQ(BestPossibleTime(rig->game.splits.best, 0), total);
  EXPECT_TRUE(fs::exists(SegmentFilePathBeside(kScoreFilePath)));
  ASSERT_TRUE(fs::exists(ReplayPathBeside(kScoreFilePath, 0)));

  // A best-segments file lost: the record run gives its segments back.
  rig->game.splits.best = SegmentTable{};
  bot::PlayOptions options;
  std::int32_t bestPossibleAtStart = -1;
  options.onPlayFrame = [&](const Game& game, const bot::Controls&) {
    if (bestPossibleAtStart < 0) bestPossibleAtStart = BestPossibleTime(game.splits.best, 0);
  };
  const bot::RunReport second = bot::PlayStage(*rig, 1, route, options);
  ASSERT_TRUE(second.goal);
  const SplitState& splits = rig->game.splits;
  ASSERT_TRUE(splits.recordRunTimed);
  ASSERT_EQ(splits.recordRun.passed, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(splits.recordRun.hundredths[i], ridden.hundredths[i]) << "point " << i;
  EXPECT_EQ(bestPossibleAtStart, total);
}

}  // namespace
