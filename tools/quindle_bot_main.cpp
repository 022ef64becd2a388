// quindle-bot [--data DIR] N: rides stage N (1..3) on the game's own logic,
// headless and deterministic, in the data folder the game would find, and
// prints one line about the run. It records the run where the game would.
// Exit 0: goal reached; 1: no goal, no route or no data; 2: bad usage.
// `N --record FILE` also keeps the run as a replay; `--replay FILE` rides a
// replay instead and checks that it reproduces.
#include <cstdio>
#include <string>
#include <memory>
#include <vector>

#include "app/command_line.h"
#include "app/game_folders.h"
#include "tools/bot/bot_rig.h"
#include "tools/bot/play_stage.h"
#include "tools/bot/replay_commands.h"
#include "tools/bot/route_source.h"

namespace {
int StageArgument(const CommandLine& line) {
  if (line.action != CommandAction::Play || line.operands.size() != 1) return 0;
  for (const char* choice : {"1", "2", "3"}) {
    if (line.operands[0] == choice) return choice[0] - '0';
  }
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  bot::ReplayOptions replay;
  const std::vector<const char*> args = bot::TakeReplayOptions(argc, argv, replay);
  const CommandLine line = ParseCommandLine(static_cast<int>(args.size()), args.data());
  const bool verify = !replay.replayFile.empty() && line.action == CommandAction::Play &&
                      line.operands.empty() && replay.recordFile.empty();
  const int stage = StageArgument(line);
  if ((stage == 0 && !verify) || replay.incomplete) {
    std::fprintf(stderr,
                 "usage: quindle-bot [--data DIR] N [--record FILE]   (N = 1, 2 or 3, the stage to ride)\n"
                 "       quindle-bot [--data DIR] --replay FILE\n");
    return 2;
  }
  RecordsLocation records;
  std::string problem;
  if (!SettleInDataFolder(line.dataDir, records, problem)) return 1;
  if (verify) return bot::VerifyReplay(replay.replayFile, records);
  std::vector<bot::Waypoint> route;
  if (!bot::RouteForStage(stage, route) || route.empty()) {
    std::fprintf(stderr, "quindle-bot: no route for stage %d\n", stage);
    return 1;
  }
  // Large: it holds the whole game.
  auto rig = std::make_unique<bot::BotRig>();
  rig->game.recordsLocation = records;
  bot::BootGame(*rig);
  const bot::RunReport report = bot::PlayStage(*rig, stage, route);
  std::printf("%s\n", bot::FormatReport(report).c_str());
  if (!report.goal) {
    std::fprintf(stderr,
                 "quindle-bot: gave up at x=%.1f z=%.1f, heading for waypoint %zu of %zu, "
                 "%d recoveries\n",
                 report.endX, report.endZ, report.nextWaypoint, route.size(), report.recoveries);
  }
  if (!replay.recordFile.empty() && !bot::WriteBotRun(rig->game, report, replay.recordFile)) return 1;
  return report.goal ? 0 : 1;
}
