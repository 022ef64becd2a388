#include <gtest/gtest.h>

#include "app/message_loop.h"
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
TEST(ShellLoop, WindowEventsDecideWhenTheGameEnds) {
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

TEST(ShellLoop, AHiddenWindowDrawsNothingAndOnlyWaits) {
  HeadlessGame h;
  ASSERT_TRUE(HandleSystemEvent(h.game, SystemEvent::Hidden));
  const std::uint32_t start = h.system.nowMs;
  h.system.events = {SystemEvent::None, SystemEvent::None, SystemEvent::CloseRequested};
  RunMessageLoop(h.game);
  EXPECT_EQ(h.graphics.presentCount, 0);
  EXPECT_GE(h.system.nowMs - start, 500u);  // slept, not spun
}

}  // namespace

namespace {

// A close (an end signal, or the window's box) is reported once, so a loop
// that drains events until None always ends; the message loop keeps it.
TEST(ShellLoop, ACloseIsReportedOnceAndEndsTheLoop) {
  HeadlessGame h;
  h.system.endRequested = true;
  RunMessageLoop(h.game);
  EXPECT_FALSE(h.game.flow.quitRequested);  // ended without the question
  EXPECT_EQ(h.graphics.presentCount, 0);
  EXPECT_EQ(h.system.PollEvent(), SystemEvent::None);
  EXPECT_TRUE(h.system.EndRequested());  // still asked, for whoever checks
}

}  // namespace
