/*
 * Checks when a finished frame should be held back before it is shown. For each frame the pacer is
 * told when the scene began, asked for a hold, then told when the frame was shown, and that last
 * time decides how the next frame is treated. Times are made up by the tests, so nothing sleeps.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/sdl/gl_frame_pacer.h"
#include "tests/support/fake_pacing_clock.h"

namespace {

using std::chrono::milliseconds;

struct PacedFrame {
  int began = 0;                  // ms
  std::optional<int> holdUntil;   // ms; none: shown when done
  int shown = 0;                  // ms, after any hold
};

// The frames of a case run through one pacer in order, so a frame's expected hold depends on the
// shown times before it.
struct PacingCase {
  const char* name;
  int showingMs;
  std::vector<PacedFrame> frames;
};

TEST(FramePacer, HoldsOnlyFramesThatFollowOneJustShown) {
  // A frame is held until its start plus the showing time if it began less than two showing times
  // after the last one was shown. At 15 ms, 34 - 5 = 29 is held until 49, but 79 - 49 = 30 is not
  // held.
  const PacingCase cases[] = {
      {"the first frame is shown when done", 15, {{0, std::nullopt, 6}}},
      {"a following frame waits for its showing time after its scene began",
       15,
       {{0, std::nullopt, 6}, {16, 31, 31}, {32, 47, 47}}},
      {"a frame late for its showing time is still held, at a time passed",
       15,
       {{0, std::nullopt, 6}, {16, 31, 40}}},
      {"the first frame after a pause is shown when done",
       15,
       {{0, std::nullopt, 6}, {100, std::nullopt, 104}, {120, 135, 135}}},
      {"spacing is kept from a frame shown under two showing times before",
       15,
       {{0, std::nullopt, 5}, {34, 49, 49}, {79, std::nullopt, 80}}},
      {"no showing time: never held", 0, {{0, std::nullopt, 6}, {16, std::nullopt, 22}}},
  };
  for (const PacingCase& c : cases) {
    SCOPED_TRACE(c.name);
    FramePacer pacer;
    pacer.SetShowingTime(milliseconds(c.showingMs));
    for (const PacedFrame& frame : c.frames) {
      SCOPED_TRACE(frame.began);
      pacer.SceneBegan(FakePacingClock::At(frame.began));
      const auto hold = pacer.HoldUntil();
      // Must stop the case on a mismatch, since the expected time is dereferenced below whenever a
      // hold was given.
      ASSERT_EQ(hold.has_value(), frame.holdUntil.has_value());
      if (hold) {
        EXPECT_EQ(*hold, FakePacingClock::At(*frame.holdUntil));
      }
      pacer.Shown(FakePacingClock::At(frame.shown));
    }
  }
}

// Frames shown while there was no showing time keep no spacing once one is set.
TEST(FramePacer, AShowingTimeSetLateStartsFromAFrameShownWhenDone) {
  FramePacer pacer;
  pacer.SceneBegan(FakePacingClock::At(0));
  pacer.Shown(FakePacingClock::At(5));
  pacer.SetShowingTime(milliseconds(15));
  pacer.SceneBegan(FakePacingClock::At(16));
  // The gap of 16 - 5 = 11 ms would normally mean a hold, but the frame at 5 was shown before the
  // showing time was set.
  EXPECT_FALSE(pacer.HoldUntil().has_value());
  pacer.Shown(FakePacingClock::At(20));
  pacer.SceneBegan(FakePacingClock::At(32));
  EXPECT_EQ(pacer.HoldUntil(), FakePacingClock::At(47));
}

}  // namespace
