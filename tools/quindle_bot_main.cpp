// quindle-bot [--data DIR] [--all] N: rides stage N (1..3) on the game's own
// logic, headless and deterministic, in the data folder the game would find,
// and prints one line about the run. It records the run where the game would.
// --all rides through every pick-up on the way.
// Exit 0: goal reached (with --all: and every pick-up counted); 1: not so, no
// route or no data; 2: bad usage.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_folders.h"
#include "tools/bot/bot_rig.h"
#include "tools/bot/play_stage.h"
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
bool TakeAllOption(int& argc, char** argv) {
  bool all = false;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) {
      for (; i < argc; ++i) argv[kept++] = argv[i];
      break;
    }
    if (std::strcmp(argv[i], "--all") == 0) {
      all = true;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  return all;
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

int main(int argc, char** argv) {
  const bool all = TakeAllOption(argc, argv);
  const CommandLine line = ParseCommandLine(argc, argv);
  const int stage = StageArgument(line);
  if (stage == 0) {
    std::fprintf(stderr,
                 "usage: quindle-bot [--data DIR] [--all] N   (N = 1, 2 or 3, the stage to ride; "
                 "--all: take every pick-up)\n");
    return 2;
  }
  RecordsLocation records;
  std::string problem;
  if (!SettleInDataFolder(line.dataDir, records, problem)) return 1;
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
  if (all && report.goal && !bot::TookEverything(report)) {
    std::fprintf(stderr, "quindle-bot: reached the goal without every pick-up\n");
    ListMissed(rig->game);
    return 1;
  }
  return report.goal ? 0 : 1;
}
