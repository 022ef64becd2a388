#include "tests/support/ride_stage_one.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/log.h"
#include "tools/bot/play_stage.h"

void CopyGameData(const ScopedDataDir& dir) {
  std::filesystem::copy(std::filesystem::path(QUINDLE_SOURCE_DIR) / "data", dir.Path() / "data",
                        std::filesystem::copy_options::recursive |
                            std::filesystem::copy_options::overwrite_existing);
}

std::string LogOfBootAndStageOne() {
  ScopedLogCapture log;
  auto rig = std::make_unique<bot::BotRig>();
  bot::BootGame(*rig);
  std::vector<bot::Waypoint> route;
  EXPECT_TRUE(bot::RouteForStage(1, route));
  bot::PlayOptions options;
  options.playFrameBudget = 300;
  bot::PlayStage(*rig, 1, route, options);
  return log.Text();
}
