#pragma once
// A pacing clock that moves only when told to: a sleep jumps to its end and
// is written down, so a test sees exactly what waited and until when.
#include <chrono>
#include <vector>

#include "platform/sdl/gl_frame_pacer.h"

class FakePacingClock final : public PacingClock {
 public:
  TimePoint Now() override { return now; }
  void SleepUntil(TimePoint when) override {
    sleptUntil.push_back(when);
    if (when > now) now = when;
  }
  void Advance(std::chrono::microseconds by) { now += by; }
  // Milliseconds since the clock's start, to state times in tests.
  static TimePoint At(int ms) { return TimePoint{} + std::chrono::hours(1) + std::chrono::milliseconds(ms); }

  TimePoint now = At(0);
  std::vector<TimePoint> sleptUntil;
};
