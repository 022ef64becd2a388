#pragma once
#include "app/game.h"

// What each GameState does, in one place. A null handler does nothing.
struct GameStateHandlers {
  const char* name;
  // Entry actions, run by EnterState once the state is set; `from` is the
  // state left.
  void (*enter)(Game& game, GameState from);
  // The rules of the state, skipped while the window is inactive.
  void (*update)(Game& game, bool freshEnter);
  // The frame's view and projection; moves the camera on, may change state.
  CameraMatrices (*camera)(Game& game);
  // The scene: its advance moves the frame's picture on (and runs while the
  // window is inactive too), its draw only shows it.
  void (*advanceScene)(Game& game);
  void (*drawScene)(const Game& game);
  // The state's parts of the screen layer: its fade sheet and its own screen.
  void (*advanceSheet)(Game& game);
  void (*advanceScreen)(Game& game);
  void (*drawScreen)(const Game& game);
};

const GameStateHandlers& HandlersOf(GameState state);

// Every state change goes through here: sets the state, then runs its entry actions.
void EnterState(Game& game, GameState next);
// Starts the selected stage again from its intro as a fresh run, as if chosen
// on stage select once its fade-in had ended; takes no records.
void RestartStage(Game& game);
