/*
 * Records the held buttons of each run and plays a kept record run back, as a ghost beside the
 * player or as the run itself. A replay holds a random seed, a start state and one byte of buttons
 * per frame, so playback rides the run again from its input. StartRunReplay chooses between
 * recording and watching by the watching flag, TakeRideInput then handles one frame per call, and
 * FinishedRecordRun gives out the recording while recordingOn is still set.
 */
#include "flow/run_replay.h"

#include <filesystem>
#include <system_error>

#include "flow/notice.h"
#include "flow/run_world.h"
#include "flow/state_table.h"
#include "game/game.h"
#include "platform/log.h"
#include "player/ghost.h"
#include "player/player_physics.h"
#include "player/run_start.h"
#include "records/replay_file.h"

namespace {
void RecordFrame(Game& game) {
  ReplayState& state = game.replay;
  Replay& recording = state.recording;
  if (!state.recordingOn) return;
  // A full buffer ends the recording until the next StartRunReplay. With recordingOn cleared,
  // FinishedRecordRun returns null, so a run cut short is not kept.
  if (recording.frameCount == kReplayFrameCapacity) {
    state.recordingOn = false;
    LogLine("run too long to keep as a replay");
    return;
  }
  // Captured with the first recorded frame and not at the intro, to match PlayFrame, which applies
  // the start just before it reads frame 0.
  if (recording.frameCount == 0) recording.start = CaptureRunStart(game.player, game.playerExtras);
  recording.held[recording.frameCount++] = static_cast<std::uint8_t>(game.input.held & kRideButtonMask);
}

InputRecord PlayFrame(Game& game) {
  ReplayState& state = game.replay;
  if (state.playbackFrame == 0) ApplyRunStart(state.recordRun.start, game.player, game.playerExtras);
  // Takes the buttons held in the previous played frame as well; this frame's are stored below for
  // the next call.
  const InputRecord input = ReplayInput(state.recordRun, state.playbackFrame, state.playbackHeld);
  state.playbackHeld = static_cast<std::uint8_t>(input.held);
  ++state.playbackFrame;
  return input;
}
}  // namespace

std::string RecordRunPath(const Game& game, int stage) {
  return ReplayPathBeside(game.recordsLocation.scoreFile, stage);
}

void StartRunReplay(Game& game) {
  ReplayState& state = game.replay;
  const int stage = game.scenery.selectedStage;
  game.ghost.riding = false;
  if (state.watching) {
    // The ride must draw the same random numbers as the recorded run. recordRun was filled before
    // watching was set, so it is not read again here.
    game.random.state = state.recordRun.seed;
    state.playbackFrame = 0;
    state.playbackHeld = 0;
    state.recordingOn = false;
    return;
  }
  state.recording.stage = stage;
  state.recording.seed = game.random.state;
  state.recording.frameCount = 0;
  state.recordingOn = true;
  state.recordRunLoaded =
      ReadReplayFile(RecordRunPath(game, stage), stage, state.recordRun) == ReplayProblem::None;
  if (state.recordRunLoaded) StartGhost(game.ghost, state.recordRun, game.items, game.walls);
}

void NoteKeptRecordRuns(Game& game) {
  for (int stage = 0; stage < 3; ++stage) {
    // With the error code, a path that cannot be examined counts as no record run instead of
    // throwing.
    std::error_code ec;
    game.replay.recordRunKept[stage] = std::filesystem::is_regular_file(RecordRunPath(game, stage), ec);
  }
}

void EndRunReplay(Game& game) {
  game.replay.watching = false;
  game.ghost.riding = false;
}

// The player's choice is kept in the settings file for the next run.
void ToggleGhostOnRequest(Game& game) {
  if (!game.input.Pressed(Button::Ghost)) return;
  game.ghost.shown = !game.ghost.shown;
  ShowNotice(game, game.ghost.shown ? "Ghost on" : "Ghost off");
  game.settings.ghost = game.ghost.shown;
  if (game.keepSetting != nullptr && !game.settings.file.empty()) {
    game.keepSetting(game.settings.file, "ghost", game.ghost.shown ? "on" : "off");
  }
}

InputRecord TakeRideInput(Game& game) {
  StepGhost(game.ghost, game.replay.recordRun, RunWorld(game));
  // A stopped race neither records nor plays frames, so both count the same frames. While
  // watching, the ride gets empty input and the player's own keys do not reach it.
  if (game.clock.racePhase == RacePhase::Stopped) {
    return game.replay.watching ? InputRecord{} : game.input;
  }
  if (game.replay.watching) return PlayFrame(game);
  RecordFrame(game);
  return game.input;
}

bool EndWatchOnRequest(Game& game, bool freshEnter) {
  if (!game.replay.watching || game.flow.gameState != GameState::Playing) return false;
  if (!freshEnter && !game.input.Pressed(Button::Watch)) return false;
  EnterState(game, GameState::Result);
  return true;
}

void StartWatching(Game& game, const Replay& replay) {
  game.replay.recordRun = replay;
  game.replay.recordRunLoaded = true;
  // Must be set before the intro starts, or StartRunReplay would begin a recording and read the
  // stage's kept run over this one.
  game.replay.watching = true;
  EnterState(game, GameState::StageIntro);
}

void WatchStageRecord(Game& game) {
  const int stage = game.scenery.selectedStage;
  ReplayState& state = game.replay;
  if (ReadReplayFile(RecordRunPath(game, stage), stage, state.recordRun) != ReplayProblem::None) return;
  state.recordRunLoaded = true;
  state.watching = true;
  EnterState(game, GameState::StageIntro);
}

const Replay* FinishedRecordRun(Game& game, std::int32_t hundredths, std::int32_t score) {
  ReplayState& state = game.replay;
  if (!state.recordingOn) return nullptr;
  state.recording.hundredths = hundredths;
  state.recording.score = score;
  // Points into the game's own state, which the next run that is not watched overwrites.
  return &state.recording;
}
