#pragma once
#include <chrono>
#include <optional>

// Where frame pacing takes its time from: the steady clock in the game, a
// fake one in tests, so that what waits is decided the same on any machine.
class PacingClock {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  virtual ~PacingClock() = default;
  virtual TimePoint Now() = 0;
  virtual void SleepUntil(TimePoint when) = 0;
};

class SteadyPacingClock final : public PacingClock {
 public:
  TimePoint Now() override;
  void SleepUntil(TimePoint when) override;
};

// Software renderers have no vertical blank: a frame is shown whenever its
// raster threads finish, anywhere from 4 to 15 ms into it, so frames come
// up unevenly spaced. With a showing time, each frame is held until that long
// after its scene began, so each is shown at the same point of its own. A
// frame with no frame shown just before it (the first, or the first after a
// pause) has no spacing to keep and is shown when done. Zero: always shown
// when done.
class FramePacer {
 public:
  using TimePoint = PacingClock::TimePoint;

  void SetShowingTime(std::chrono::microseconds afterSceneBegins) { showingTime_ = afterSceneBegins; }
  std::chrono::microseconds ShowingTime() const { return showingTime_; }

  void SceneBegan(TimePoint now) { sceneBegan_ = now; }
  // Just before the frame is shown: when to show it, or nothing when it is
  // shown as soon as it is done. The time may have passed already (a late
  // frame): it is still held for its raster to finish.
  std::optional<TimePoint> HoldUntil() const;
  // The frame went up at `now`; the next one keeps its spacing from here.
  void Shown(TimePoint now);

 private:
  std::chrono::microseconds showingTime_{0};
  TimePoint sceneBegan_{};
  std::optional<TimePoint> lastShown_;
};
