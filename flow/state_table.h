#pragma once
#include "game/game.h"

// What each GameState does, in one place. A null handler does nothing.
struct GameStateHandlers {
  const char* name;
  // Entry actions, run by EnterState once the state is set; `from` is the
  // state left.
  void (*enter)(Game& game, GameState from);
  // The rules of the state.
  void (*update)(Game& game, bool freshEnter);
  // The step's moving parts, after the rules and in this order: the camera,
  // the scene, the state's fade sheet and its own screen. Each leaves in the
  // game's StepShown what it shows, and may change state.
  void (*stepCamera)(Game& game);
  void (*stepScene)(Game& game);
  void (*stepSheet)(Game& game);
  void (*stepScreen)(Game& game);
  // The picture's view and projection, from what the camera step left (or
  // a blend of two steps' of it) and the picture's aspect.
  CameraMatrices (*camera)(const Game& game, const StepShown& shown, float aspect);
  void (*drawScene)(const Game& game);
  void (*drawScreen)(const Game& game);
};

const GameStateHandlers& HandlersOf(GameState state);

// Every state change goes through here: sets the state, then runs its entry actions.
void EnterState(Game& game, GameState next);
// Starts the selected stage again from its intro as a fresh run, as if chosen
// on stage select once its fade-in had ended; takes no records.
void RestartStage(Game& game);
