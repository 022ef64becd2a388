#include <gtest/gtest.h>

#include "app/message_loop.h"
#include "tests/support/headless_game.h"

namespace {

struct LoopCase {
  const char* name;
  std::vector<SystemEvent> events;
  bool quitAnswer;
  int questionsAsked;
  bool inactiveAtEnd;
};

// Every script ends the loop, by a Yes or by closing the window.
TEST(ShellLoop, WindowEventsDecideWhenTheGameEnds) {
  const LoopCase cases[] = {
      {"close quits without asking", {SystemEvent::CloseRequested}, false, 0, false},
      {"escape answered yes", {SystemEvent::EscapePressed}, true, 1, false},
      {"escape answered no goes on",
       {SystemEvent::EscapePressed, SystemEvent::EscapePressed, SystemEvent::CloseRequested},
       false, 2, false},
      {"focus lost", {SystemEvent::FocusLost, SystemEvent::CloseRequested}, false, 0, true},
      {"focus back",
       {SystemEvent::FocusLost, SystemEvent::FocusGained, SystemEvent::CloseRequested}, false, 0,
       false},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessGame h;
    h.system.events.assign(c.events.begin(), c.events.end());
    h.system.quitAnswer = c.quitAnswer;
    RunMessageLoop(h.game);
    EXPECT_EQ(h.system.quitQuestionsAsked, c.questionsAsked);
    EXPECT_EQ(h.game.flow.windowInactive, c.inactiveAtEnd);
  }
}

TEST(ShellLoop, EventsAfterAYesAreNotHandled) {
  HeadlessGame h;
  h.system.events = {SystemEvent::EscapePressed, SystemEvent::FocusLost};
  h.system.quitAnswer = true;
  RunMessageLoop(h.game);
  EXPECT_FALSE(h.game.flow.windowInactive);
  EXPECT_EQ(h.system.events.size(), 1u);
}

}  // namespace
