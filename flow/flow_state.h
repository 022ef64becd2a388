#pragma once
#include <cstdint>

#include "flow/game_state.h"

// The frame driver's and state machine's values.
struct FlowState {
  GameState gameState = GameState::Title;
  std::uint32_t lastFrameTime = 0;
  float titleCameraAngle = 0.0f;
  float introOffset = 0.0f;
  std::int32_t introRising = 0;
  std::int32_t enterWasDown = 0;
  std::int32_t fadeInDone = 0;  // set to 1 by the start-up loading
  bool windowInactive = false;
  bool quitRequested = false;  // the loop ends after the frame that set it
};
