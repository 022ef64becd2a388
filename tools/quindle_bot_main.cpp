// quindle-bot [--data DIR] [--all] N: rides stage N (1..3) on the game's own
// logic, headless and deterministic, in the data folder the game would find,
// and prints one line about the run. It records the run where the game would.
// --all rides through every pick-up on the way.
// Exit 0: goal reached (with --all: and every pick-up counted); 1: not so, no
// route or no data; 2: bad usage.
// `N --record FILE` also keeps the run as a replay; `--replay FILE` rides a
// replay instead and checks that it reproduces.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <memory>
#include <vector>

#include "app/command_line.h"
#include "app/game_folders.h"
#include "platform/end_signal.h"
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

// --all is the bot's own option; the rest of the line is the game's.
bool TakeAllOption(std::vector<const char*>& args) {
  const auto end = std::find(args.begin(), args.end(), std::string_view("--"));
  const auto all = std::find_if(args.begin(), end, [](const char* arg) { return std::strcmp(arg, "--all") == 0; });
  if (all == end) return false;
  args.erase(all);
  return true;
}

// The pick-ups still lying on the course, one line each.
void ListMissed(const Game& game) {
  const struct {
    const char* name;
    const Item* items;
    int count;
  } groups[] = {{"mini ball", game.items.miniBalls, kMiniBallCapacity},
                {"pin", game.items.pins, kPinCapacity},
                {"knife", game.items.knives, kKnifeCapacity}};
  for (const auto& group : groups) {
    for (int i = 0; i < group.count; ++i) {
      const Item& item = group.items[i];
      if (item.state != ItemState::Present) continue;
      std::fprintf(stderr, "quindle-bot: missed %s %d at x=%.1f y=%.1f z=%.1f\n", group.name, i,
                   item.position.x, item.position.y, item.position.z);
    }
  }
}
}  // namespace

// As the program is loaded, before any library's initialisers, static
// objects or main: an end signal from the first milliseconds on is a clean
// end (exit 0), not the default kill.
static void InstallEndSignalsAtLoad(int, char**, char**) { InstallEndSignalHandlers(); }
[[gnu::section(".preinit_array"), gnu::used]] static void (*const endSignalsAtLoad)(int, char**, char**) =
    &InstallEndSignalsAtLoad;

int main(int argc, char** argv) {
  bot::ReplayOptions replay;
  std::vector<const char*> args = bot::TakeReplayOptions(argc, argv, replay);
  const bool all = TakeAllOption(args);
  const CommandLine line = ParseCommandLine(static_cast<int>(args.size()), args.data());
  const bool verify = !replay.replayFile.empty() && line.action == CommandAction::Play &&
                      line.operands.empty() && replay.recordFile.empty();
  const int stage = StageArgument(line);
  if ((stage == 0 && !verify) || replay.incomplete) {
    std::fprintf(stderr,
                 "usage: quindle-bot [--data DIR] [--all] N [--record FILE]   (N = 1, 2 or 3, the stage "
                 "to ride; --all: take every pick-up)\n"
                 "       quindle-bot [--data DIR] --replay FILE\n");
    return 2;
  }
  RecordsLocation records;
  std::string problem;
  if (!SettleInDataFolder(line.dataDir, records, problem)) return 1;
  if (verify) return bot::VerifyReplay(replay.replayFile, records);
  std::vector<bot::Waypoint> route;
  const bool routed =
      all ? bot::AllPickupsRouteForStage(stage, route) : bot::RouteForStage(stage, route);
  if (!routed || route.empty()) {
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
  if (all && report.goal && !bot::TookEverything(report)) {
    std::fprintf(stderr, "quindle-bot: reached the goal without every pick-up\n");
    ListMissed(rig->game);
    return 1;
  }
  return report.goal ? 0 : 1;
}
