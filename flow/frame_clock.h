#pragma once
#include <cstdint>

#include "game/frame_clock_state.h"
#include "platform/display_settings.h"

// The most steps one frame catches up after a stall; the time beyond them
// is dropped, so a slow machine slows the game instead of falling ever
// further behind.
inline constexpr int kMostStepsPerFrame = 5;

// Whether a frame is due now under the frame interval.
bool FrameDue(const FrameClock& clock, std::uint64_t nowUs);
// Starts a frame: adds the real time since the last one and returns the steps
// due (at most kMostStepsPerFrame). The first frame has one step due at once.
int BeginFrame(FrameClock& clock, std::uint64_t nowUs);
// How far the frame is from the last step to the next one: [0, 1).
float StepFraction(const FrameClock& clock);
// Microseconds until the next frame is due (0: due now, or no interval).
std::uint64_t TimeUntilFrameDue(const FrameClock& clock, std::uint64_t nowUs);
// A step taken at `nowUs` outside BeginFrame (a test or tool stepping the
// game directly): the clock goes on from there with nothing owed.
void StepTakenAt(FrameClock& clock, std::uint64_t nowUs);
// Forgets the time since the last frame: a hidden window's time is not played.
void PauseFrameClock(FrameClock& clock);

// Shortest time between frames for a frame cap (frames a second, 0 off,
// kAutoFrameCap), whether the player asked for vsync, and how the display paces.
std::uint64_t FrameIntervalUs(int frameCap, bool vsync, const DisplayPacing& display);
