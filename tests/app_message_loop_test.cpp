#include <gtest/gtest.h>

#include "app/message_loop.h"
#include "flow/frame_clock.h"
#include "tests/support/headless_game.h"

namespace {

struct LoopCase {
  const char* name;
  std::vector<SystemEvent> events;
  Key keyHeld;  // Key::Count: none
  bool quits;   // by the question's Yes rather than the window's close
  bool inactiveAtEnd;
};

// Every script ends the loop, by a Yes or by closing the window.
TEST(MessageLoop, WindowEventsDecideWhenTheGameEnds) {
  const LoopCase cases[] = {
      {"close quits without asking", {SystemEvent::CloseRequested}, Key::Count, false, false},
      {"escape asks, Y answers yes", {SystemEvent::EscapePressed}, Key::Y, true, false},
      {"escape twice asks and answers no",
       {SystemEvent::EscapePressed, SystemEvent::EscapePressed, SystemEvent::CloseRequested},
       Key::Count, false, false},
      {"focus lost", {SystemEvent::FocusLost, SystemEvent::CloseRequested}, Key::Count, false,
       true},
      {"focus back",
       {SystemEvent::FocusLost, SystemEvent::FocusGained, SystemEvent::CloseRequested},
       Key::Count, false, false},
      {"hidden then shown",
       {SystemEvent::Hidden, SystemEvent::Shown, SystemEvent::CloseRequested}, Key::Count, false,
       false},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessGame h;
    h.system.events.assign(c.events.begin(), c.events.end());
    if (c.keyHeld != Key::Count) h.system.SetKey(c.keyHeld, true);
    RunMessageLoop(h.game);
    EXPECT_EQ(h.game.flow.quitRequested, c.quits);
    EXPECT_EQ(h.game.panels.open, Panel::None);
    EXPECT_EQ(h.game.flow.windowInactive, c.inactiveAtEnd);
  }
}

TEST(MessageLoop, AHiddenWindowDrawsNothingAndOnlyWaits) {
  HeadlessGame h;
  ASSERT_TRUE(HandleSystemEvent(h.game, SystemEvent::Hidden));
  const std::uint64_t start = h.system.nowUs;
  h.system.events = {SystemEvent::None, SystemEvent::None, SystemEvent::CloseRequested};
  RunMessageLoop(h.game);
  EXPECT_EQ(h.graphics.presentCount, 0);
  EXPECT_GE(h.system.nowUs - start, 500000u);  // slept, not spun
}

}  // namespace

namespace {

// A close (an end signal, or the window's box) is reported once, so a loop
// that drains events until None always ends; the message loop keeps it.
// On the fake clock the loop sleeps exactly until the next frame is due
// under the frame interval, however far into a frame's time it started.
TEST(MessageLoop, SleepsUntilTheNextFrameIsDue) {
  struct Case {
    std::uint64_t sinceLastFrameUs;
    std::uint64_t firstWaitUs;  // 0: a frame at once
  };
  for (const Case c : {Case{0, 16000}, Case{5000, 11000}, Case{15000, 1000}, Case{16000, 0},
                       Case{400000, 0}}) {
    SCOPED_TRACE(c.sinceLastFrameUs);
    HeadlessGame h;
    FrameClock& clock = h.game.flow.frameClock;
    ASSERT_EQ(clock.frameIntervalUs, 16000u);
    h.system.nowUs = 1000000;
    clock.started = true;
    clock.lastUs = h.system.nowUs - c.sinceLastFrameUs;
    clock.nextFrameUs = clock.lastUs + clock.frameIntervalUs;
    // Ten turns of the loop, then the window closes.
    h.system.events.assign(10, SystemEvent::None);
    h.system.events.push_back(SystemEvent::CloseRequested);
    RunMessageLoop(h.game);
    const int frames = c.firstWaitUs == 0 ? 10 : 9;
    EXPECT_EQ(h.graphics.presentCount, frames);
    // The first wait, then 16 ms after each frame; never a spin nor an overshoot.
    EXPECT_EQ(h.system.nowUs, 1000000 + c.firstWaitUs + 16000u * static_cast<std::uint64_t>(frames));
  }
}

// A cap that is no whole number of milliseconds: each wait is rounded up,
// the frames keep their schedule, so the rate comes out as asked.
TEST(MessageLoop, AFrameCapKeepsItsRateOnMillisecondWaits) {
  for (const int cap : {60, 144, 250}) {
    SCOPED_TRACE(cap);
    HeadlessGame h;
    h.game.flow.frameClock.frameIntervalUs = FrameIntervalUs(cap, false, DisplayPacing{});
    h.system.events.assign(2000, SystemEvent::None);
    h.system.events.push_back(SystemEvent::CloseRequested);
    const std::uint64_t start = h.system.nowUs;
    RunMessageLoop(h.game);
    const double seconds = static_cast<double>(h.system.nowUs - start) / 1e6;
    EXPECT_NEAR(h.graphics.presentCount / seconds, cap, cap * 0.01);
  }
}

TEST(MessageLoop, ACloseIsReportedOnceAndEndsTheLoop) {
  HeadlessGame h;
  h.system.endRequested = true;
  RunMessageLoop(h.game);
  EXPECT_FALSE(h.game.flow.quitRequested);  // ended without the question
  EXPECT_EQ(h.graphics.presentCount, 0);
  EXPECT_EQ(h.system.PollEvent(), SystemEvent::None);
  EXPECT_TRUE(h.system.EndRequested());  // still asked, for whoever checks
}

}  // namespace
