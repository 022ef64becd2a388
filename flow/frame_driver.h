#pragma once
#include "game/game.h"

// Runs one frame when one is due under the frame interval; otherwise returns
// at once. A frame: poll the controls, take the steps real time has made due
// (a step every kStepMs on the system's clock, however often frames are
// drawn), make the picture between the last two steps, draw it, present.
void FrameDriver(Game& game);
// One step and a frame of the latest step, unblended: for tests and tools
// that step the game themselves, each step at `nowUs`.
void StepAndShow(Game& game, std::uint64_t nowUs);
// One step of the whole game: the input record from the controls' polls,
// then the panel's step or the game's (neither while the window is inactive).
void RunStep(Game& game);
// One step of the game: the sound director, the current state's rules, then
// its moving parts. Every rule, state change and file write happens here.
void UpdateState(Game& game);
// The moving parts of a step, after the rules: the camera, the scene and the
// screen layer, with the state changes they decide. Each leaves in the game's
// StepShown what it shows.
void StepMovingParts(Game& game);
// Makes the picture of the latest step from the game for a frame of that
// size; changes nothing of the game, and made again without a step in
// between it comes out the same.
void AdvancePicture(const Game& game, FramePicture& picture, FrameSize frame = {});
// The same, `fraction` of the way from the step before to the latest.
void AdvancePicture(const Game& game, FramePicture& picture, float fraction, FrameSize frame = {});
// Draws the frame the update left in the picture; changes nothing.
void DrawFrame(const Game& game);
// Milliseconds until the next frame is due, rounded up (0 when it is due
// now, or when showing the frame waits for the display).
std::uint32_t TimeUntilNextFrame(Game& game);
