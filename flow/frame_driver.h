#pragma once
#include "game/game.h"

// Runs one frame when a step's time has passed since the last one; otherwise
// returns at once. A frame: sample the controls into the input record, step
// the game (skipped while the window is inactive), advance the picture, draw
// it, present.
void FrameDriver(Game& game);
// One step of the game: the sound director, the current state's rules, then
// its moving parts. Every rule, state change and file write happens here.
void UpdateState(Game& game);
// The moving parts of a step, after the rules: the camera, the scene and the
// screen layer, with the state changes they decide. Each leaves in the game's
// StepShown what it shows.
void StepMovingParts(Game& game);
// Makes the picture from the game; changes nothing of the game, and made
// again without a step in between it comes out the same.
void AdvancePicture(const Game& game, FramePicture& picture);
// Draws the frame the update left in the picture; changes nothing.
void DrawFrame(const Game& game);
// Milliseconds until the next frame is due (0 when it is due now).
std::uint32_t TimeUntilNextFrame(Game& game);
