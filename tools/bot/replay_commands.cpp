/*
 * Takes the replay options out of the bot's command line, checks a replay file by playing it again
 * on a fresh rig, and stores a finished run as a replay. Storing and checking agree on one number,
 * the race clock folded into hundredths, kept beside the score. Both read it from the RunReport
 * that a ride returns.
 */
#include "tools/bot/replay_commands.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/log.h"
#include "records/replay_file.h"
#include "tools/bot/bot_rig.h"

namespace bot {

// The argument after an option is its file whatever it looks like: "--replay --record" names a
// file called "--record". When an option is repeated, the last file wins.
std::vector<const char*> TakeReplayOptions(int argc, char** argv, ReplayOptions& options) {
  std::vector<const char*> rest;
  for (int i = 0; i < argc; ++i) {
    const bool replay = std::strcmp(argv[i], "--replay") == 0;
    const bool record = std::strcmp(argv[i], "--record") == 0;
    if (i == 0 || (!replay && !record)) {
      rest.push_back(argv[i]);
      continue;
    }
    if (i + 1 == argc) {
      options.incomplete = true;
      break;
    }
    std::string& file = replay ? options.replayFile : options.recordFile;
    file = std::filesystem::absolute(argv[++i]).string();
  }
  return rest;
}

int VerifyReplay(const std::string& path, const RecordsLocation& records) {
  auto replay = std::make_unique<Replay>();
  if (ReadReplayFile(path, -1, *replay) != ReplayProblem::None) {
    if (!std::filesystem::exists(path)) LogFileProblem(path, "no such file");
    return 2;
  }
  // A version 1 file holds a start of its own: only its plausibility was checked.
  if (replay->formatVersion == kOldReplayFormatVersion) {
    std::fprintf(stderr, "quindle-bot: %s: a version 1 replay: its start was taken as given\n",
                 path.c_str());
  }
  auto rig = std::make_unique<BotRig>();
  rig->game.recordsLocation = records;
  BootGame(*rig);
  const RunReport report = ReplayRun(*rig, *replay);
  std::printf("%s\n", FormatReport(report).c_str());
  // 65 seconds and 7 hundredths make 6507, the form WriteBotRun stores; the message below splits
  // it back into 65.07.
  const std::int32_t hundredths = report.seconds * 100 + report.hundredths;
  // Matching numbers are not enough: without a goal the replay fails.
  if (report.goal && hundredths == replay->hundredths && report.score == replay->score) return 0;
  std::fprintf(stderr, "quindle-bot: %s does not reproduce: it holds time=%02d.%02d score=%d\n",
               path.c_str(), replay->hundredths / 100, replay->hundredths % 100, replay->score);
  return 1;
}

bool WriteBotRun(Game& game, const RunReport& report, const std::string& path) {
  ReplayState& state = game.replay;
  if (!report.goal || !state.recordingOn) return false;  // no goal, or too long to keep
  state.recording.hundredths = report.seconds * 100 + report.hundredths;
  state.recording.score = report.score;
  return WriteReplayFile(state.recording, path);
}

}  // namespace bot
