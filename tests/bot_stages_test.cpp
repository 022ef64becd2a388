#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "tests/support/headless_game.h"
#include "tools/bot/play_stage.h"
#include "tools/bot/route_source.h"

// The shipped stages can be ridden to the goal inside their time-bonus limits.
namespace {

class ShippedStages : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    std::filesystem::copy(std::filesystem::path(QUINDLE_SOURCE_DIR) / "data", dir_.Path() / "data",
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
  }

  // Boots a fresh game and rides the stage of the test along the route.
  static bot::RunReport Ride(const std::vector<bot::Waypoint>& route) {
    auto rig = std::make_unique<bot::BotRig>();
    bot::BootGame(*rig);
    return bot::PlayStage(*rig, GetParam(), route);
  }

 private:
  ScopedDataDir dir_;
};

}  // namespace

TEST_P(ShippedStages, TheBotReachesTheGoalInTime) {
  const int stage = GetParam();
  std::vector<bot::Waypoint> route;
  ASSERT_TRUE(bot::RouteForStage(stage, route));
  const bot::RunReport report = Ride(route);
  ASSERT_TRUE(report.goal) << bot::FormatReport(report);
  EXPECT_TRUE(report.backAtSelect);
  EXPECT_LT(report.seconds, 50 * stage) << bot::FormatReport(report);
  EXPECT_GT(report.miniBalls + report.pins + report.knives, 0);
  if (stage == 1) {
    // Only the heavy ball breaks walls: the shortcut was taken with it.
    EXPECT_GE(report.wallsBroken, 1);
  }
  // The run was saved where the game keeps its records.
  EXPECT_TRUE(std::filesystem::exists("data/txt/score.txt"));
}

// Every pick-up of a shipped stage can be reached and counted on one ride.
TEST_P(ShippedStages, TheBotTakesEveryPickUp) {
  const int stage = GetParam();
  struct Counts {
    std::int32_t miniBalls, pins, knives;
  };
  const Counts placed[3] = {{45, 10, 3}, {70, 20, 4}, {99, 35, 7}};
  std::vector<bot::Waypoint> route;
  ASSERT_TRUE(bot::AllPickupsRouteForStage(stage, route));
  const bot::RunReport report = Ride(route);
  ASSERT_TRUE(report.goal) << bot::FormatReport(report);
  const Counts& expected = placed[stage - 1];
  EXPECT_EQ(report.miniBalls, expected.miniBalls) << bot::FormatReport(report);
  EXPECT_EQ(report.pins, expected.pins) << bot::FormatReport(report);
  EXPECT_EQ(report.knives, expected.knives) << bot::FormatReport(report);
  EXPECT_TRUE(bot::TookEverything(report));
}

INSTANTIATE_TEST_SUITE_P(AllStages, ShippedStages, ::testing::Values(1, 2, 3));
