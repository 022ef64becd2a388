// quindle-bot N: rides stage N (1..3) on the game's own logic, headless and
// deterministic, from the current directory's data/, and prints one line
// about the run. Exit 0: goal reached; 1: no goal or no route; 2: bad usage.
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "tools/bot/bot_rig.h"
#include "tools/bot/play_stage.h"
#include "tools/bot/replay_commands.h"
#include "tools/bot/route_source.h"

namespace {
int StageArgument(int argc, char** argv) {
  if (argc != 2) return 0;
  for (const char* choice : {"1", "2", "3"}) {
    if (std::strcmp(argv[1], choice) == 0) return choice[0] - '0';
  }
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  if (const int replayExit = bot::RunReplayCommand(argc, argv); replayExit >= 0) return replayExit;
  const int stage = StageArgument(argc, argv);
  if (stage == 0) {
    std::fprintf(stderr,
                 "usage: quindle-bot N [--record FILE]   (N = 1, 2 or 3, the stage to ride)\n"
                 "       quindle-bot --replay FILE\n");
    return 2;
  }
  std::vector<bot::Waypoint> route;
  if (!bot::RouteForStage(stage, route) || route.empty()) {
    std::fprintf(stderr, "quindle-bot: no route for stage %d\n", stage);
    return 1;
  }
  // Large: it holds the whole game.
  auto rig = std::make_unique<bot::BotRig>();
  bot::BootGame(*rig);
  const bot::RunReport report = bot::PlayStage(*rig, stage, route);
  std::printf("%s\n", bot::FormatReport(report).c_str());
  if (!report.goal) {
    std::fprintf(stderr,
                 "quindle-bot: gave up at x=%.1f z=%.1f, heading for waypoint %zu of %zu, "
                 "%d recoveries\n",
                 report.endX, report.endZ, report.nextWaypoint, route.size(), report.recoveries);
  }
  return report.goal ? 0 : 1;
}
