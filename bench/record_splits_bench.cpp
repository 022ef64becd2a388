// What the stage intro pays to time the record run at the split points: the
// whole record run ridden again from its buttons, once per new record run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "flow/run_world.h"
#include "flow/split_times.h"
#include "stage/placement_files.h"
#include "tools/bot/play_stage.h"
#include "tools/bot/route_source.h"

namespace {
namespace fs = std::filesystem;

// The bot's run saves records: it plays in a copy of the data, not the checkout's.
class ScratchData {
 public:
  ScratchData() : previous_(fs::current_path()) {
    char pattern[] = "/tmp/quindle-bench-XXXXXX";
    folder_ = mkdtemp(pattern);
    fs::copy(fs::path(QUINDLE_SOURCE_DIR) / "data", folder_ / "data", fs::copy_options::recursive);
    fs::remove(folder_ / "data/txt/score.txt");
    fs::current_path(folder_);
  }
  ~ScratchData() {
    fs::current_path(previous_);
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

 private:
  fs::path previous_;
  fs::path folder_;
};

void BM_TimeRecordRun(benchmark::State& state) {
  const int stage = static_cast<int>(state.range(0));
  ScratchData scratch;
  auto rig = std::make_unique<bot::BotRig>();
  bot::BootGame(*rig);
  std::vector<bot::Waypoint> route;
  if (!bot::RouteForStage(stage, route) || !bot::PlayStage(*rig, stage, route).goal) {
    state.SkipWithError("the stage could not be ridden");
    return;
  }
  Game& game = rig->game;
  auto replay = std::make_unique<Replay>(game.replay.recording);
  auto rider = std::make_unique<GhostRider>();
  ReadItemFile(game.items, stage - 1);
  ReadSplitFile(game.splits.gates, stage - 1);
  const BallWorld world = RunWorld(game);
  for (auto _ : state) {
    const SplitTimes times = TimeRecordRun(*replay, game.splits.gates, *rider, game.items, game.walls, world);
    benchmark::DoNotOptimize(times);
  }
  state.counters["frames"] = replay->frameCount;
}
BENCHMARK(BM_TimeRecordRun)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

}  // namespace
