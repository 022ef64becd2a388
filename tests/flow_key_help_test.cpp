/*
 * Sets the fields that key help depends on in a test game, asks KeyHelpFor for a screen's list and
 * compares it as one line of text. A table covers the screens with and without a record run, on
 * keyboard and on pad. The other tests follow help that changes within a screen, and the names
 * shown after rebinding. No frame is stepped, so the list depends on the stored state alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "flow/key_help.h"
#include "flow/pad_controls.h"
#include "tests/flow_fixture.h"

namespace {

// Gives text such as "Enter start | Esc quit": keys, a space, the action, and a bar between
// entries. An empty list gives an empty string, which is what the tests expect of a screen without
// help.
std::string Joined(const KeyHelpList& list) {
  std::string text;
  for (int i = 0; i < list.count; ++i) {
    if (i > 0) text += " | ";
    text += std::string(list.entries[i].keys) + " " + list.entries[i].action;
  }
  return text;
}

// One screen with its state and the joined text it must give. padLast picks whose names appear: "A
// start" for the pad, "Enter start" for the keyboard.
struct HelpCase {
  GameState state;
  bool recordRun;  // stage select: kept on disk; intro and play: loaded for the ghost
  bool ghostShown;
  bool padLast;
  const char* expected;
};

// Escape asks the quit question everywhere but in play (pause) and on the
// stage select (its own panel); R and G only where the stage has a record run.
const HelpCase kCases[] = {
    {GameState::Title, false, true, false, "Up Down choose | Enter start | Esc quit"},
    {GameState::Title, false, true, true, "D-pad choose | A start | Back quit"},
    {GameState::StageSelect, false, true, false,
     "Left Right choose stage | Enter start | Esc back to title, quit"},
    {GameState::StageSelect, true, true, false,
     "Left Right choose stage | Enter start | R watch the record run | G hide ghost | "
     "Esc back to title, quit"},
    {GameState::StageSelect, true, false, false,
     "Left Right choose stage | Enter start | R watch the record run | G show ghost | "
     "Esc back to title, quit"},
    {GameState::StageSelect, true, true, true,
     "D-pad choose stage | A start | R watch the record run | G hide ghost | Back back to title, quit"},
    {GameState::StageIntro, false, true, false,
     "Z accelerate | Left Right steer | Space jump | Down turn about | Esc quit"},
    {GameState::StageIntro, true, true, false,
     "Z accelerate | Left Right steer | Space jump | Down turn about | G hide ghost | Esc quit"},
    {GameState::StageIntro, true, false, true,
     "RT or X accelerate | Stick steer | A jump | Down turn about | G show ghost | Back quit"},
    {GameState::Playing, false, true, false,
     "Z accelerate | Left Right steer | Space jump | Down turn about | Esc pause"},
    {GameState::Playing, true, true, true,
     "RT or X accelerate | Stick steer | A jump | Down turn about | G hide ghost | Start pause"},
    {GameState::TitleFadeOut, true, true, false, ""},
    {GameState::Result, true, true, false, ""},
};

// Each row gets a new game, so nothing set for one screen carries over to the next.
TEST(FlowKeyHelp, EachScreenListsTheKeysThatActThere) {
  for (const HelpCase& c : kCases) {
    FlowGame flow;
    Game& game = flow.game;
    game.flow.gameState = c.state;
    // Stage 1 rather than 0, so that help reading a fixed first slot would miss the run kept in
    // slot 1.
    game.scenery.selectedStage = 1;
    game.replay.recordRunKept[1] = c.recordRun;
    game.replay.recordRunLoaded = c.recordRun;
    game.ghost.shown = c.ghostShown;
    game.controls.lastUsed = c.padLast ? ControlDevice::Pad : ControlDevice::Keyboard;
    EXPECT_EQ(Joined(KeyHelpFor(game, c.state)), c.expected)
        << static_cast<int>(c.state) << " record " << c.recordRun << " pad " << c.padLast;
  }
}

// One game goes through all the steps and keeps what earlier ones set, so their order matters: the
// skippable intro and the running clock are still in force when watching is switched on.
TEST(FlowKeyHelp, ScreensShowWhatTheirKeysDoNow) {
  FlowGame flow;
  Game& game = flow.game;
  // The title's Enter opens the options on the second entry and asks the quit question on the third.
  game.screen.titleCursorY = 340.0f;
  // The cursor's height alone tells which entry is chosen: 340 is the second, and 390 the third.
  EXPECT_EQ(Joined(KeyHelpFor(game, GameState::Title)), "Up Down choose | Enter options | Esc quit");
  game.screen.titleCursorY = 390.0f;
  EXPECT_EQ(Joined(KeyHelpFor(game, GameState::Title)), "Up Down choose | Enter quit | Esc quit");
  // A retry's fly-in can be cut short.
  game.flow.introSkippable = true;
  EXPECT_EQ(Joined(KeyHelpFor(game, GameState::StageIntro)),
            "Z accelerate | Left Right steer | Space jump | Down turn about | Enter skip the fly-in | Esc quit");
  // Once the clock runs, the ride has the screen.
  game.clock.racePhase = RacePhase::Running;
  EXPECT_EQ(Joined(KeyHelpFor(game, GameState::Playing)), "");
  // A watched record run: how to end it, whatever the clock does.
  game.replay.watching = true;
  // introSkippable is still true, yet the skip entry gives way to watching.
  EXPECT_EQ(Joined(KeyHelpFor(game, GameState::StageIntro)), "Esc quit");
  // The clock still runs, which emptied this same list a moment ago; watching brings it back.
  EXPECT_EQ(Joined(KeyHelpFor(game, GameState::Playing)), "Enter or R end the replay | Esc pause");
  game.controls.lastUsed = ControlDevice::Pad;
  // The pad's list has no entry for ending the replay.
  EXPECT_EQ(Joined(KeyHelpFor(game, GameState::Playing)), "Start pause");
  // The tally: only once it has added up.
  game.controls.lastUsed = ControlDevice::Keyboard;
  game.screen.tallyPhase = TallyPhase::ScoreRow;
  EXPECT_EQ(Joined(KeyHelpFor(game, GameState::Goal)), "");
  game.screen.tallyPhase = TallyPhase::AllShown;
  EXPECT_EQ(Joined(KeyHelpFor(game, GameState::Goal)), "Enter continue");
}

// Left and Right share one entry, so their two labels are joined into "A D". G and Esc keep their
// names, as no label is replaced for them.
TEST(FlowKeyHelp, KeysAreNamedAsBound) {
  FlowGame flow;
  Game& game = flow.game;
  game.controls.keyLabels[static_cast<int>(Button::Enter)] = "Return";
  game.controls.keyLabels[static_cast<int>(Button::Left)] = "A";
  game.controls.keyLabels[static_cast<int>(Button::Right)] = "D";
  game.controls.keyLabels[static_cast<int>(Button::Watch)] = "Tab";
  // No stage is chosen here, so the first slot has to be the fixture's own selection for the Tab
  // entry to appear.
  game.replay.recordRunKept[0] = true;
  EXPECT_EQ(Joined(KeyHelpFor(game, GameState::StageSelect)),
            "A D choose stage | Return start | Tab watch the record run | G hide ghost | "
            "Esc back to title, quit");
}

// Names written out in full, as "Left Trigger, Y", come back short and joined with "or": "LT or
// Y". Controls left alone keep their default names.
TEST(FlowKeyHelp, PadControlsAreNamedAsBound) {
  FlowGame flow;
  Game& game = flow.game;
  game.controls.lastUsed = ControlDevice::Pad;
  PadBindings& pad = game.controls.padBindings;
  // The parsed controls go straight into the button's slot; a name that did not parse ends the
  // test here, before the help is compared.
  ASSERT_TRUE(ParsePadControls("B", pad.controls[static_cast<int>(Button::Accelerate)]));
  ASSERT_TRUE(ParsePadControls("Left Trigger, Y", pad.controls[static_cast<int>(Button::Jump)]));
  EXPECT_EQ(Joined(KeyHelpFor(game, GameState::StageIntro)),
            "B accelerate | Stick steer | LT or Y jump | Down turn about | Back quit");
}

}  // namespace
