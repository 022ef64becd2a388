#pragma once
#include "app/game.h"

// Runs one frame when 16 ms have passed since the last one; otherwise returns at once.
void FrameDriver(Game& game);
void UpdateState(Game& game);
void RenderState(Game& game);
// Milliseconds until the next frame is due (0 when it is due now).
std::uint32_t TimeUntilNextFrame(Game& game);
