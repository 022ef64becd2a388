/*
 * Maps each GameState to the functions that run it and carries out changes between states.
 * EnterState stores the new state first and then calls that row's enter function with the state
 * left, so entry code already sees the new gameState. The entry functions set the fade, run and
 * player data that later updates and steps work on. Rows are found by the enum's number alone, so
 * their order must follow GameState.
 */
#include "flow/state_table.h"

#include "flow/camera.h"
#include "flow/game_assets.h"
#include "flow/key_help.h"
#include "flow/prepare_player.h"
#include "flow/reset_run.h"
#include "flow/run_replay.h"
#include "flow/scene_passes.h"
#include "flow/screen_blocks.h"
#include "flow/split_times.h"
#include "flow/state_updates.h"
#include "stage/placement_files.h"

namespace {

// The test is exact: one non-zero element, however small, makes the matrix count as filled.
bool IsZero(const Matrix& matrix) {
  for (const auto& row : matrix.m) {
    for (const float value : row) {
      if (value != 0.0f) return false;
    }
  }
  return true;
}

// Until five play steps have been taken the history has nothing to trail;
// start it at the start placement so the following camera has a real matrix.
void SeedEmptyHistory(Game& game) {
  // A single filled placement means the history is in use, and then nothing here is touched.
  PlayerExtras& extras = game.playerExtras;
  for (const Matrix& placement : extras.placementHistory) {
    if (!IsZero(placement)) return;
  }
  const Matrix start = MatrixTranslation(game.player.position);
  for (Matrix& placement : extras.placementHistory) placement = start;
  // Headings are seeded one by one, so one that is already filled is kept, while the placements
  // above are all replaced.
  for (Matrix& heading : extras.headingHistory) {
    if (IsZero(heading)) heading = MatrixIdentity();
  }
}

void EnterTitle(Game& game, GameState) {
  // ActOnEnter starts the game on Enter held, not just pressed, so a key still down on arrival has
  // to be remembered or the title would be left at once.
  game.screen.titleEnterHeldOver = game.input.Held(Button::Enter);
}

void EnterTitleFadeOut(Game& game, GameState) {
  // StepTitleFadeOutSheet does nothing while fadeInDone is set, so it must be cleared for the fade
  // to run; FadeToWhite then counts up from 0.
  game.flow.fadeInDone = false;
  game.screen.whiteFadeAlpha = 0;
}

// The select screen's meshes are loaded on the first way in from the title;
// a player who went back to the title finds them still there.
void EnterStageSelect(Game& game, GameState from) {
  if (from == GameState::TitleFadeOut) {
    // The title has just gone white, so the fade-in counts down from 255; fadeInDone is still
    // false from EnterTitleFadeOut.
    game.screen.whiteFadeAlpha = 255;
    if (game.meshes.wallMesh.Empty()) LoadSceneAssets(game, GameState::StageSelect);
  }
  // Segments bettered on a run left unfinished are kept too.
  KeepBestSegments(game);
  ResetRun(game);
  EndRunReplay(game);
  NoteKeptRecordRuns(game);
}

void EnterStageIntro(Game& game, GameState) {
  const int stage = game.scenery.selectedStage;
  game.flow.fadeInDone = false;
  LoadSceneAssets(game, GameState::StageIntro);
  PreparePlayer(game);
  // The seed is built from player.position, so this runs once the player has been prepared.
  SeedEmptyHistory(game);
  ReadItemFile(game.items, stage);
  ReadAudienceFile(game.items, stage);
  StartRunReplay(game);
  StartRunSplits(game);
  // Cleared on every entry; RestartStage therefore sets it only after its EnterState call has
  // returned.
  game.flow.introSkippable = false;
}

void EnterGoal(Game& game, GameState) { game.flow.fadeInDone = false; }

constexpr GameStateHandlers kHandlers[] = {
    // name, enter, update,
    // stepCamera, stepScene, stepSheet, stepScreen,
    // camera, drawScene, drawScreen
    {"Title", EnterTitle, UpdateTitle,
     StepTitleCamera, StepTitleScene, nullptr, StepTitleScreen,
     TitleCamera, DrawTitleScene, DrawTitleScreen},
    {"TitleFadeOut", EnterTitleFadeOut, UpdateTitle,
     StepTitleCamera, StepTitleScene, StepTitleFadeOutSheet, nullptr,
     TitleCamera, DrawTitleScene, nullptr},
    {"StageSelect", EnterStageSelect, UpdateStageSelect,
     StepStageSelectCamera, StepStageSelectScene, StepStageSelectSheet, StepStageSelectScreen,
     StageSelectCamera, DrawStageSelectScene, DrawStageSelectScreen},
    {"StageIntro", EnterStageIntro, UpdateStageIntro,
     StepStageIntroCamera, StepStageSelectScene, StepStageIntroSheet, nullptr,
     StageIntroCamera, DrawStageSelectScene, DrawStageIntroScreen},
    {"Playing", nullptr, UpdateRun,
     StepPlayCamera, StepPlayScene, StepPlayingSheet, nullptr,
     PlayCamera, DrawPlayScene, DrawPlayScreen},
    {"Goal", EnterGoal, UpdateGoal,
     StepPlayCamera, StepPlayScene, nullptr, StepResultPanel,
     PlayCamera, DrawPlayScene, DrawResultPanel},
    {"Result", nullptr, UpdateRun,
     StepPlayCamera, StepPlayScene, StepResultSheet, nullptr,
     PlayCamera, DrawPlayScene, nullptr},
};
// Result must stay the last enumerator for this to count the rows. It checks their number, not
// their order.
static_assert(sizeof kHandlers / sizeof kHandlers[0] == static_cast<int>(GameState::Result) + 1,
              "one row per GameState");

}  // namespace

const GameStateHandlers& HandlersOf(GameState state) { return kHandlers[static_cast<int>(state)]; }

void EnterState(Game& game, GameState next) {
  const GameState from = game.flow.gameState;
  game.flow.gameState = next;
  // Playing and Result have no enter function, so entering them changes the state and nothing
  // else.
  if (const auto enter = HandlersOf(next).enter) enter(game, from);
}

// Goes through StageSelect so that its entry work is done in that state, the only one in which
// ResetWall acts. The fade values set in between are the ones FadeInFromWhite leaves when it ends,
// so the intro starts as it would from a settled select screen.
void RestartStage(Game& game) {
  EnterState(game, GameState::StageSelect);
  game.screen.whiteFadeAlpha = 0;
  game.flow.fadeInDone = true;
  EnterState(game, GameState::StageIntro);
  game.flow.introSkippable = true;
}
