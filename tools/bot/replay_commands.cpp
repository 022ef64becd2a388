#include "tools/bot/replay_commands.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "records/replay_file.h"
#include "tools/bot/bot_rig.h"
#include "tools/bot/play_stage.h"
#include "tools/bot/route_source.h"

namespace bot {
namespace {
int VerifyReplay(const char* path) {
  auto replay = std::make_unique<Replay>();
  if (ReadReplayFile(path, -1, *replay) != ReplayProblem::None) return 2;
  auto rig = std::make_unique<BotRig>();
  BootGame(*rig);
  const RunReport report = ReplayRun(*rig, *replay);
  std::printf("%s\n", FormatReport(report).c_str());
  const std::int32_t hundredths = report.seconds * 100 + report.hundredths;
  if (report.goal && hundredths == replay->hundredths && report.score == replay->score) return 0;
  std::fprintf(stderr, "quindle-bot: %s does not reproduce: it holds time=%02d.%02d score=%d\n", path,
               replay->hundredths / 100, replay->hundredths % 100, replay->score);
  return 1;
}

int RecordRide(int stage, const char* path) {
  std::vector<Waypoint> route;
  if (!RouteForStage(stage, route) || route.empty()) {
    std::fprintf(stderr, "quindle-bot: no route for stage %d\n", stage);
    return 1;
  }
  auto rig = std::make_unique<BotRig>();
  BootGame(*rig);
  const RunReport report = PlayStage(*rig, stage, route);
  std::printf("%s\n", FormatReport(report).c_str());
  if (!report.goal) return 1;
  ReplayState& state = rig->game.replay;
  if (!state.recordingOn) return 1;  // too long to keep: logged
  state.recording.hundredths = report.seconds * 100 + report.hundredths;
  state.recording.score = report.score;
  return WriteReplayFile(state.recording, path) ? 0 : 1;
}
}  // namespace

int RunReplayCommand(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--replay") == 0) return VerifyReplay(argv[2]);
  if (argc == 4 && std::strcmp(argv[2], "--record") == 0) {
    for (const char* choice : {"1", "2", "3"}) {
      if (std::strcmp(argv[1], choice) == 0) return RecordRide(choice[0] - '0', argv[3]);
    }
  }
  return -1;
}
}  // namespace bot
