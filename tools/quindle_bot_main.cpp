// quindle-bot N [--all]: rides stage N (1..3) on the game's own logic,
// headless and deterministic, from the current directory's data/, and prints
// one line about the run. --all rides through every pick-up on the way.
// Exit 0: goal reached (with --all: and every pick-up counted); 1: not so,
// or no route; 2: bad usage.
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "tools/bot/bot_rig.h"
#include "tools/bot/play_stage.h"
#include "tools/bot/route_source.h"

namespace {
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
      if (item.state != ItemPresent) continue;
      std::fprintf(stderr, "quindle-bot: missed %s %d at x=%.1f y=%.1f z=%.1f\n", group.name, i,
                   item.position.x, item.position.y, item.position.z);
    }
  }
}

int StageArgument(const char* argument) {
  for (const char* choice : {"1", "2", "3"}) {
    if (std::strcmp(argument, choice) == 0) return choice[0] - '0';
  }
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  const bool all = argc == 3 && std::strcmp(argv[2], "--all") == 0;
  const int stage = argc == 2 || all ? StageArgument(argv[1]) : 0;
  if (stage == 0) {
    std::fprintf(stderr,
                 "usage: quindle-bot N [--all]   (N = 1, 2 or 3, the stage to ride; --all: "
                 "take every pick-up)\n");
    return 2;
  }
  std::vector<bot::Waypoint> route;
  const bool routed =
      all ? bot::AllPickupsRouteForStage(stage, route) : bot::RouteForStage(stage, route);
  if (!routed || route.empty()) {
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
  if (all && report.goal && !bot::TookEverything(report)) {
    std::fprintf(stderr, "quindle-bot: reached the goal without every pick-up\n");
    ListMissed(rig->game);
    return 1;
  }
  return report.goal ? 0 : 1;
}
