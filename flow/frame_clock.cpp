#include "flow/frame_clock.h"

#include "flow/step_time.h"

bool FrameDue(const FrameClock& clock, std::uint64_t nowUs) {
  return !clock.started || clock.frameIntervalUs == 0 || nowUs - clock.nextFrameUs < (1ull << 63);
}

int BeginFrame(FrameClock& clock, std::uint64_t nowUs) {
  if (!clock.started) {
    clock.started = true;
    clock.lastUs = nowUs;
    clock.unsteppedUs = kStepUs;
    clock.nextFrameUs = nowUs;
  }
  clock.unsteppedUs += nowUs - clock.lastUs;
  clock.lastUs = nowUs;
  if (clock.frameIntervalUs > 0) {
    // Keep to the schedule, drift-free; a frame more than one interval late
    // starts it again from now rather than rushing to catch up.
    clock.nextFrameUs += clock.frameIntervalUs;
    if (nowUs - clock.nextFrameUs < (1ull << 63)) clock.nextFrameUs = nowUs + clock.frameIntervalUs;
  }
  std::uint64_t due = clock.unsteppedUs / kStepUs;
  clock.unsteppedUs %= kStepUs;
  if (due > kMostStepsPerFrame) due = kMostStepsPerFrame;
  return static_cast<int>(due);
}

float StepFraction(const FrameClock& clock) {
  const float fraction = static_cast<float>(clock.unsteppedUs) / static_cast<float>(kStepUs);
  // Rounding of a value just below a whole step must not reach 1.
  return fraction < 1.0f ? fraction : 0.99999994f;
}

std::uint64_t TimeUntilFrameDue(const FrameClock& clock, std::uint64_t nowUs) {
  if (FrameDue(clock, nowUs)) return 0;
  return clock.nextFrameUs - nowUs;
}

void StepTakenAt(FrameClock& clock, std::uint64_t nowUs) {
  clock.started = true;
  clock.lastUs = nowUs;
  clock.unsteppedUs = 0;
  clock.nextFrameUs = nowUs + clock.frameIntervalUs;
}

void PauseFrameClock(FrameClock& clock) { clock.started = false; }

std::uint64_t FrameIntervalUs(int frameCap, bool vsync, const DisplayPacing& display) {
  if (frameCap > 0) return 1000000u / static_cast<std::uint64_t>(frameCap);
  if (frameCap == 0) return 0;
  if (!vsync) return 1000000u / kDefaultFrameCap;
  // Where showing does not wait for the refresh, the loop keeps its pace.
  return display.presentWaitsForRefresh ? 0 : display.frameUs;
}
