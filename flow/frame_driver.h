#pragma once
#include "app/game.h"

// Runs one frame when 16 ms have passed since the last one; otherwise returns
// at once. A frame: sample the controls into the input record, update (the
// sound director, then the state's rules; both skipped while the window is
// inactive), advance the picture, draw it, present.
void FrameDriver(Game& game);
// The sound director and the current state's rules.
void UpdateState(Game& game);
// Moves everything on screen on by a frame: the camera, the scene and the
// screen layer, with the state changes they decide. Runs while the window is
// inactive too, so the title orbits and fades go on.
void AdvancePicture(Game& game);
// Draws the frame the update left in the picture; changes nothing.
void DrawFrame(const Game& game);
// Milliseconds until the next frame is due (0 when it is due now).
std::uint32_t TimeUntilNextFrame(Game& game);
