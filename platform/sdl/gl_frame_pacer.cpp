#include "platform/sdl/gl_frame_pacer.h"

#include <thread>

PacingClock::TimePoint SteadyPacingClock::Now() { return std::chrono::steady_clock::now(); }

void SteadyPacingClock::SleepUntil(TimePoint when) { std::this_thread::sleep_until(when); }

std::optional<FramePacer::TimePoint> FramePacer::HoldUntil() const {
  if (showingTime_.count() <= 0 || !lastShown_) return std::nullopt;
  // Spacing is kept only from a frame shown within about two frames' time.
  if (!(sceneBegan_ - *lastShown_ < 2 * showingTime_)) return std::nullopt;
  return sceneBegan_ + showingTime_;
}

void FramePacer::Shown(TimePoint now) {
  if (showingTime_.count() > 0) lastShown_ = now;
}
