#pragma once
#include <cstdint>

// When frames are drawn and steps are due. Steps follow real time on the
// monotonic clock, one per kStepUs, however often frames are drawn.
struct FrameClock {
  bool started = false;
  std::uint64_t lastUs = 0;         // the clock at the last frame
  std::uint64_t unsteppedUs = 0;    // real time not yet stepped, below kStepUs after a frame
  // Shortest time from one frame to the next; 0: a frame whenever the loop
  // comes round (the display's refresh paces it). Unless the shell sets it
  // from the settings, one frame a step.
  std::uint64_t frameIntervalUs = 16000;
  std::uint64_t nextFrameUs = 0;    // when the next frame is due, with an interval
};

// The frame cap a setting asks for.
inline constexpr int kAutoFrameCap = -1;  // off with working vsync, else kDefaultFrameCap
inline constexpr int kDefaultFrameCap = 250;
