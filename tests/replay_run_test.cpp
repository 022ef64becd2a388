#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "records/replay_file.h"
#include "records/score_file.h"
#include "tests/support/headless_game.h"
#include "tools/bot/play_stage.h"
#include "tools/bot/route_source.h"

// A recorded run replays exactly, its ghost rides it exactly, and riding
// beside a ghost changes nothing of the player's run.
namespace {
namespace fs = std::filesystem;

struct RunTrace {
  std::string line;
  std::vector<Vec3> player;  // after each play frame
  std::vector<Vec3> ghost;
  std::vector<int> ghostFrames;
  int itemsTaken = 0;
  int wallsBroken = 0;
};

bool SamePlace(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

int TakenItems(const ItemSet& items) {
  int taken = 0;
  for (const Item& item : items.miniBalls) taken += item.state != ItemState::Present ? 1 : 0;
  for (const Item& item : items.pins) taken += item.state != ItemState::Present ? 1 : 0;
  return taken;
}

class RecordedStages : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    fs::copy(fs::path(QUINDLE_SOURCE_DIR) / "data", dir_.Path() / "data",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // No records yet: the first finished run sets the fastest time.
    fs::remove(dir_.Path() / "data/txt/score.txt");
    ASSERT_TRUE(bot::RouteForStage(GetParam(), route_));
  }

  RunTrace Ride(bot::BotRig& rig) {
    RunTrace trace;
    bot::PlayOptions options;
    options.onPlayFrame = [&](const Game& game, const bot::Controls&) { Keep(game, trace); };
    trace.line = bot::FormatReport(bot::PlayStage(rig, GetParam(), route_, options));
    return trace;
  }

  RunTrace Replay(const ::Replay& replay) {
    auto rig = std::make_unique<bot::BotRig>();
    bot::BootGame(*rig);
    RunTrace trace;
    bot::PlayOptions options;
    options.onPlayFrame = [&](const Game& game, const bot::Controls&) { Keep(game, trace); };
    trace.line = bot::FormatReport(bot::ReplayRun(*rig, replay, options));
    return trace;
  }

  static void Keep(const Game& game, RunTrace& trace) {
    trace.player.push_back(game.player.position);
    trace.ghost.push_back(game.ghost.player.position);
    trace.ghostFrames.push_back(game.ghost.riding ? game.ghost.frame : -1);
    trace.itemsTaken = TakenItems(game.items);
    trace.wallsBroken = 0;
    for (const Wall& wall : game.walls.walls) trace.wallsBroken += wall.broken;
  }

  static void ExpectSameRide(const RunTrace& expected, const RunTrace& actual) {
    EXPECT_EQ(expected.line, actual.line);
    ASSERT_EQ(expected.player.size(), actual.player.size());
    for (std::size_t i = 0; i < expected.player.size(); ++i) {
      ASSERT_TRUE(SamePlace(expected.player[i], actual.player[i])) << "frame " << i;
    }
  }

  std::string ReplayPath() const { return ReplayPathBeside(kScoreFilePath, GetParam() - 1); }

  ScopedDataDir dir_;
  std::vector<bot::Waypoint> route_;
};

}  // namespace

TEST_P(RecordedStages, AFastestRunIsKeptAndReplaysBitForBit) {
  auto rig = std::make_unique<bot::BotRig>();
  bot::BootGame(*rig);
  const RunTrace ridden = Ride(*rig);
  auto kept = std::make_unique<::Replay>();
  ASSERT_EQ(ReadReplayFile(ReplayPath(), GetParam() - 1, *kept), ReplayProblem::None);
  EXPECT_EQ(kept->frameCount, static_cast<int>(ridden.player.size()));
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(EncodeReplay(*kept, bytes));
  EXPECT_LE(bytes.size() * 60 * 100, 4096u * static_cast<unsigned>(kept->hundredths))
      << "more than 4 KB a minute";
  ExpectSameRide(ridden, Replay(*kept));
}

// The second run starts from the stage start, as the first did, and rides
// beside the first run's ghost.
TEST_P(RecordedStages, TheGhostRidesTheRecordRunAndTouchesNothing) {
  auto rig = std::make_unique<bot::BotRig>();
  bot::BootGame(*rig);
  const RunTrace first = Ride(*rig);
  const RunTrace second = Ride(*rig);
  for (std::size_t i = 0; i < second.ghost.size() && i < first.player.size(); ++i) {
    ASSERT_EQ(second.ghostFrames[i], static_cast<int>(i) + 1);
    ASSERT_TRUE(SamePlace(second.ghost[i], first.player[i])) << "frame " << i;
  }

  // The same two runs with the record run taken away before the second.
  auto alone = std::make_unique<bot::BotRig>();
  bot::BootGame(*alone);
  Ride(*alone);
  ASSERT_TRUE(fs::remove(ReplayPath()));
  const RunTrace unghosted = Ride(*alone);
  EXPECT_EQ(unghosted.ghostFrames.back(), -1);
  ExpectSameRide(unghosted, second);
  EXPECT_EQ(unghosted.itemsTaken, second.itemsTaken);
  EXPECT_EQ(unghosted.wallsBroken, second.wallsBroken);
  // Only the run that raced a record run shows the difference on its panel.
  EXPECT_TRUE(rig->game.screen.results.recordDifference.shown);
  EXPECT_FALSE(alone->game.screen.results.recordDifference.shown);

  // The second run starts from the stage alone as the first did; its replay replays.
  auto recording = std::make_unique<::Replay>(rig->game.replay.recording);
  ASSERT_TRUE(rig->game.replay.recordingOn);
  ExpectSameRide(second, Replay(*recording));
}

INSTANTIATE_TEST_SUITE_P(AllStages, RecordedStages, ::testing::Values(1, 2, 3));
