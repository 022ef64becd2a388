#pragma once
#include <cstdint>

#include "game/frame_clock_state.h"
#include "game/game_state.h"

// The frame driver's and state machine's values.
struct FlowState {
  GameState gameState = GameState::Title;
  FrameClock frameClock;
  // kStepMs per step: the race clock reads this, not the wall clock, so
  // a run replayed from its input records times exactly as it was ridden.
  std::uint32_t updateClockMs = 0;
  float titleCameraAngle = 0.0f;
  float introOffset = 0.0f;
  bool introRising = false;
  bool introSkippable = false;  // a retry's fly-in: Enter goes straight to the start line
  bool enterWasDown = false;
  bool fadeInDone = false;  // set by the start-up loading
  bool windowInactive = false;
  bool windowHidden = false;  // minimised: nothing is drawn and the loop only waits
  bool quitRequested = false;  // the loop ends after the frame that set it
};
