#include "tests/support/ride_stage_one.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/log.h"
#include "tools/bot/play_stage.h"

void CopyGameData(const ScopedDataDir& dir) {
  namespace fs = std::filesystem;
  fs::copy(fs::path(QUINDLE_SOURCE_DIR) / "data", dir.Path() / "data",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // A game or bot played from the checkout leaves its record runs and the
  // records' lock beside the data; a test starts without them.
  for (const auto& entry : fs::directory_iterator(dir.Path() / "data/txt")) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".replay" || name.starts_with("score.txt.")) {
      fs::remove(entry.path());
    }
  }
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
