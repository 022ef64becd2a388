/*
 * Holds the rules that states run in an update: they read the input, move the player and the run
 * on, and change state through EnterState. UpdateRun is the core, taking control, physics, clock
 * and splits in that order, and UpdateGoal runs it before looking at Enter itself.
 */
#include "flow/state_updates.h"

#include "flow/control_scope.h"
#include "flow/race_clock.h"
#include "flow/run_replay.h"
#include "flow/run_world.h"
#include "flow/split_times.h"
#include "flow/state_table.h"
#include "player/player_control.h"
#include "player/player_physics.h"
#include "player/player_setup.h"

void UpdateTitle(Game& game, bool) {
  PlacePlayerOnTitle(game.player);
  UpdatePlayerControl(game.player, game.playerExtras, game.input, ControlScopeFor(game.flow.gameState));
}

void UpdateStageSelect(Game& game, bool freshEnter) {
  // Neither button counts until the sheet has cleared and the row is at rest.
  if (!game.flow.fadeInDone || game.scenery.selectSlide != SelectSlide::AtRest) return;
  if (freshEnter) {
    EnterState(game, GameState::StageIntro);
  } else if (game.input.Pressed(Button::Watch)) {
    WatchStageRecord(game);
  }
}

// A retry's fly-in ends at one Enter: the sheet goes white and play fades in
// from there, as it does after the whole fly-in.
void UpdateStageIntro(Game& game, bool freshEnter) {
  if (!game.flow.introSkippable || !freshEnter) return;
  game.flow.introSkippable = false;
  // Playing has no enter function, so the sheet's alpha has to be set here.
  game.screen.whiteFadeAlpha = 255;
  EnterState(game, GameState::Playing);
}

void UpdateRun(Game& game, bool freshEnter) {
  if (EndWatchOnRequest(game, freshEnter)) return;
  const InputRecord ride = TakeRideInput(game);
  // Kept from before the physics, so that TimeRunSplits has both ends of this step's move.
  const Vec3 from = game.player.position;
  UpdatePlayerControl(game.player, game.playerExtras, ride, ControlScopeFor(game.flow.gameState));
  UpdatePlayerPhysics(game);
  UpdateRaceClock(game, game.scenery.selectedStage);
  TimeRunSplits(game, from);
}

void UpdateGoal(Game& game, bool freshEnter) {
  UpdateRun(game, freshEnter);
  if (!freshEnter) return;
  if (game.screen.tallyPhase == TallyPhase::AllShown) {
    EnterState(game, GameState::Result);
  } else {
    // An Enter before all rows are shown only moves the tally to ScoreRow; leaving takes another
    // fresh Enter once the phase is AllShown.
    game.screen.tallyPhase = TallyPhase::ScoreRow;
  }
}
