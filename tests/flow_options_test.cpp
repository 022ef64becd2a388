/*
 * Drives the options screen as a player would, by taps on keys and pad, in a game running on a
 * scratch copy of the data. Volumes, the ghost and bindings change as soon as they are chosen,
 * while display settings are handed to a hook on leaving, which is also when the settings file is
 * written. Tests therefore open the screen, turn to a page, go down to a row, change it, and look
 * for the result in the file only after leaving. The last tests call the binding functions
 * directly, on default settings.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/message_loop.h"
#include "app/settings_file.h"
#include "app/startup.h"
#include "flow/notice.h"
#include "flow/options_screen.h"
#include "flow/pad_controls.h"
#include "flow/panels.h"
#include "platform/log.h"
#include "tests/support/headless_game.h"

namespace {

namespace fs = std::filesystem;

// A player's settings file: their own comments, their own order, a line this
// game does not know and one setting left out.
constexpr const char* kPlayersFile =
    "# my settings, hand edited\n"
    "music_volume = 10   \n"
    "# keep the ghost\n"
    "ghost = on\n"
    "future_option = 3\n"
    "key_accelerate = Z\n"
    "\n"
    "effects_volume = 7\n";

// Read in binary so that the comparison is byte for byte, line ends and trailing spaces included.
// A file that cannot be opened gives an empty string.
std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The shipped data in a scratch folder, with the player's settings file read.
struct OptionsFixture : testing::Test {
  // The files must be in place before the settings are read, and the settings read before
  // StartGame, so that the game starts with the player's values.
  OptionsFixture() {
    fs::copy(fs::path(QUINDLE_SOURCE_DIR) / "data", dir.Path() / "data",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    dir.WriteFile("settings.ini", kPlayersFile);
    settingsPath = (dir.Path() / "settings.ini").string();
    EXPECT_EQ(LoadSettingsFile(settingsPath, false, game.settings), SettingsSource::Read);
    StartGame(game);
    Frames(40);  // the title's cursor may move
  }
  // The body runs before the members go, so the game shuts down while h and the scratch folder
  // still exist.
  ~OptionsFixture() override { ShutdownGame(game); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) h.StepFrame();
  }
  // One frame down and one up, so that the next tap of the same key is a new press.
  void Tap(Key key) {
    h.system.SetKey(key, true);
    Frames(1);
    h.system.SetKey(key, false);
    Frames(1);
  }
  void TapPad(PadButton button) {
    h.system.pad.buttons |= PadState::Bit(button);
    Frames(1);
    h.system.pad.buttons &= ~PadState::Bit(button);
    Frames(1);
  }
  // Presses a key by the name a setting stores, such as "X", which is what a waiting binding
  // takes.
  void TapNamed(const std::string& name) {
    h.system.PressNamedKey(name);
    Frames(1);
    h.system.ReleaseNamedKey(name);
    Frames(1);
  }
  // Escape comes as a system event and no frame is stepped, so its effect can be checked straight
  // after. A failed ASSERT in a helper ends the helper, not the test that called it.
  void Escape() { ASSERT_TRUE(HandleSystemEvent(game, SystemEvent::EscapePressed)); }

  // Title: Down to OPTIONS, Enter.
  void OpenFromTitle() {
    Tap(Key::Down);
    Tap(Key::Enter);
    ASSERT_EQ(game.panels.open, Panel::Options);
  }
  // From the page's name, Right turns the pages over to the one wanted.
  void TurnTo(OptionsPage page) {
    while (game.panels.options.page != page) Tap(Key::Right);
  }
  // Down from the page's name to the entry.
  void DownTo(int row) {
    while (game.panels.options.row != row) Tap(Key::Down);
  }

  // From the title into the ride, with the clock started.
  void IntoTheRide() {
    Frames(30);
    if (game.screen.titleCursorY != 290.0f) Tap(Key::Up);  // back from OPTIONS to START
    h.system.SetKey(Key::Enter, true);
    // Bounded, so that a change of screen that never comes fails at an ASSERT rather than hanging.
    for (int i = 0; i < 2000 && game.flow.gameState != GameState::StageSelect; ++i) Frames(1);
    // Let go before the stage is chosen, so that the tap below is a fresh press.
    h.system.SetKey(Key::Enter, false);
    while (!game.flow.fadeInDone) Frames(1);
    Tap(Key::Enter);
    for (int i = 0; i < 2000 && game.flow.gameState != GameState::Playing; ++i) Frames(1);
    ASSERT_EQ(game.flow.gameState, GameState::Playing);
  }

  // The order counts: game refers into h and so must follow it, and dir, declared first, is
  // destroyed last.
  ScopedDataDir dir;
  HeadlessGame h;
  Game& game = h.game;
  std::string settingsPath;
};

// Row 0 is the page's name and the buttons follow in the order of the enum, so a button's row is
// its value plus one.
constexpr int kAccelerateRow = static_cast<int>(Button::Accelerate) + 1;

TEST_F(OptionsFixture, AVolumeLoweredIsHeardAtOnceAndOnlyItsLineIsRewritten) {
  const SoundId music = game.sounds.bgmTitle;
  // The file's 10 is full gain, so the drop measured below comes from the one tap.
  ASSERT_EQ(h.audio.Find(music)->gain, 1.0f);
  OpenFromTitle();
  // Right turns pages only from the page's name, so TurnTo has to come before DownTo; on an entry
  // the same key changes the value.
  TurnTo(OptionsPage::Sound);
  DownTo(1);
  Tap(Key::Left);
  EXPECT_EQ(game.settings.musicVolume, 9);
  EXPECT_LT(h.audio.Find(music)->gain, 1.0f);
  EXPECT_TRUE(h.audio.Find(music)->playing) << "the music plays on";

  // An effects step sounds once.
  DownTo(2);
  // Forgets the sounds made so far, so that the count covers this step alone.
  h.audio.ClearCalls();
  Tap(Key::Right);
  EXPECT_EQ(game.settings.effectsVolume, 8);
  EXPECT_EQ(h.audio.CountCalls(HeadlessAudio::Call::Op::Play, game.sounds.pinSound[0]), 1);

  EXPECT_EQ(FileText(settingsPath), kPlayersFile) << "nothing is written before leaving";
  Escape();
  EXPECT_EQ(game.panels.open, Panel::None);
  // Only the lines of the two changed values differ. The spaces after the old 10 go with it, while
  // the comments, the blank line and the unknown future_option stay in place.
  EXPECT_EQ(FileText(settingsPath),
            "# my settings, hand edited\n"
            "music_volume = 9\n"
            "# keep the ghost\n"
            "ghost = on\n"
            "future_option = 3\n"
            "key_accelerate = Z\n"
            "\n"
            "effects_volume = 8\n");
}

TEST_F(OptionsFixture, AKeyPressedOnTheControlsPageBindsAndTheOldKeyNoLongerAccelerates) {
  OpenFromTitle();
  TurnTo(OptionsPage::Controls);
  DownTo(kAccelerateRow);
  Tap(Key::Enter);
  ASSERT_TRUE(OptionsWaitForBinding(game));
  TapNamed("X");
  EXPECT_FALSE(OptionsWaitForBinding(game));
  EXPECT_EQ(game.settings.keyNames[static_cast<int>(Button::Accelerate)], "X");
  Escape();
  EXPECT_NE(FileText(settingsPath).find("key_accelerate = X\n"), std::string::npos);

  IntoTheRide();
  h.system.PressNamedKey("Z");
  Frames(1);
  EXPECT_FALSE(game.input.Held(Button::Accelerate));
  // Z is let go before X goes down, so that only the new key can be holding Accelerate.
  h.system.ReleaseNamedKey("Z");
  h.system.PressNamedKey("X");
  // One frame settles whether the button is held; the rest let the speed build up.
  Frames(120);
  EXPECT_TRUE(game.input.Held(Button::Accelerate));
  EXPECT_GT(game.player.speed, 0.0);
}

TEST_F(OptionsFixture, ThePadReachesTheScreenAndRebindsAccelerate) {
  // D-pad down to OPTIONS, A opens it.
  TapPad(PadButton::DpadDown);
  TapPad(PadButton::A);
  ASSERT_EQ(game.panels.open, Panel::Options);
  while (game.panels.options.page != OptionsPage::Controls) TapPad(PadButton::DpadRight);
  while (game.panels.options.row != kAccelerateRow) TapPad(PadButton::DpadDown);
  TapPad(PadButton::A);
  ASSERT_TRUE(OptionsWaitForBinding(game));
  // B while waiting is a button to bind, not the way out.
  TapPad(PadButton::B);
  EXPECT_EQ(game.panels.open, Panel::Options);
  // B replaces the whole binding: both the trigger and X are gone.
  EXPECT_EQ(game.settings.pad.controls[static_cast<int>(Button::Accelerate)],
            PadControlBit(PadButton::B));
  TapPad(PadButton::B);  // now it leaves
  EXPECT_EQ(game.panels.open, Panel::None);
  EXPECT_NE(FileText(settingsPath).find("pad_accelerate = B\n"), std::string::npos);

  IntoTheRide();
  h.system.pad.buttons = PadState::Bit(PadButton::X);
  Frames(1);
  EXPECT_FALSE(game.input.Held(Button::Accelerate));
  h.system.pad.buttons = PadState::Bit(PadButton::B);
  Frames(120);
  EXPECT_TRUE(game.input.Held(Button::Accelerate));
  EXPECT_GT(game.player.speed, 0.0);
}

TEST_F(OptionsFixture, EscapeWhileWaitingCancelsAndResetBringsTheDefaultsBack) {
  OpenFromTitle();
  TurnTo(OptionsPage::Controls);
  DownTo(kAccelerateRow);
  Tap(Key::Enter);
  // This Escape ends the wait and leaves the screen open; the later one, with nothing waiting,
  // closes it and saves.
  Escape();
  EXPECT_EQ(game.panels.open, Panel::Options);
  EXPECT_FALSE(OptionsWaitForBinding(game));
  EXPECT_EQ(game.settings.keyNames[static_cast<int>(Button::Accelerate)], "Z");

  Tap(Key::Enter);
  TapNamed("Space");  // Jump's key: Jump takes Z
  EXPECT_EQ(game.settings.keyNames[static_cast<int>(Button::Accelerate)], "Space");
  EXPECT_EQ(game.settings.keyNames[static_cast<int>(Button::Jump)], "Z");
  EXPECT_GT(game.notice.framesLeft, 0);
  EXPECT_NE(game.notice.text.find("Jump"), std::string::npos);

  // Entries count from 1 below the page's name, so their count is also the last row, which is the
  // reset.
  DownTo(OptionsEntryCount(OptionsPage::Controls));
  Tap(Key::Enter);
  const Settings defaults;
  for (int i = 0; i < kButtonCount; ++i) EXPECT_EQ(game.settings.keyNames[i], defaults.keyNames[i]);
  Escape();
  // Back where the file had it: key_accelerate stays as written; no other key is added.
  EXPECT_EQ(FileText(settingsPath), kPlayersFile);
}

TEST_F(OptionsFixture, FromThePausePanelItGoesBackThereAndTheGameEntriesTakeEffect) {
  IntoTheRide();
  Escape();
  ASSERT_EQ(game.panels.open, Panel::Pause);
  while (game.panels.pauseCursor != PauseEntry::Options) Tap(Key::Down);
  Tap(Key::Enter);
  ASSERT_EQ(game.panels.open, Panel::Options);
  TurnTo(OptionsPage::Game);
  DownTo(1);
  Tap(Key::Right);
  EXPECT_FALSE(game.settings.ghost);
  EXPECT_FALSE(game.ghost.shown);
  DownTo(2);
  Tap(Key::Enter);
  EXPECT_FALSE(game.settings.keyHelp);
  Escape();
  EXPECT_EQ(game.panels.open, Panel::Pause);
  const std::string text = FileText(settingsPath);
  EXPECT_NE(text.find("ghost = off\n"), std::string::npos);
  // The player's file had no key_help line, so leaving had to add one.
  EXPECT_NE(text.find("key_help = off\n"), std::string::npos);
}

TEST_F(OptionsFixture, AnUnwritableFileIsOneNoticeAndOneLogLineAndTheValuesHold) {
  // Read-only makes the save fail, provided that the tests run as an ordinary user: root may write
  // regardless.
  ASSERT_EQ(chmod(settingsPath.c_str(), 0444), 0);
  OpenFromTitle();
  TurnTo(OptionsPage::Sound);
  DownTo(1);
  Tap(Key::Left);
  // Capture begins just before leaving, so that lines logged earlier are not counted.
  ScopedLogCapture log;
  Escape();
  EXPECT_EQ(game.panels.open, Panel::None);
  const std::string& lines = log.Text();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
  EXPECT_TRUE(log.Contains("settings.ini")) << lines;
  EXPECT_GT(game.notice.framesLeft, 0);
  EXPECT_NE(game.notice.text.find("could not be saved"), std::string::npos);
  EXPECT_EQ(game.settings.musicVolume, 9);
  EXPECT_EQ(FileText(settingsPath), kPlayersFile);
  chmod(settingsPath.c_str(), 0644);
}

// Leaving hands the display settings over once when one of them differs from
// what the screen opened with, and never otherwise.
TEST_F(OptionsFixture, LeavingAppliesTheDisplayOnlyWhenADisplayValueChanged) {
  // The hook stores a copy of the settings at each call, so the size tells how often it was called
  // and an entry what it was given.
  std::vector<Settings> applied;
  game.settingsHooks.applyDisplay = [&applied](Game& g) { applied.push_back(g.settings); };
  struct Visit {
    const char* name;
    OptionsPage page;
    std::vector<std::pair<int, Key>> changes;  // row, key tapped there
    bool applies;
    bool (*handed)(const Settings&);  // what the hook must see, where it is called
  };
  constexpr int kFullscreenRow = 1, kWindowRow = 2, kAspectRow = 3, kFrameCapRow = 6;
  // One game goes through these in order and keeps its values: the frame cap visit still sees the
  // width of 800 chosen in the first. Fullscreen tapped twice ends as it began and applies
  // nothing, because the values count and not the taps.
  const Visit visits[] = {
      {"window size and aspect", OptionsPage::Display,
       {{kWindowRow, Key::Right}, {kAspectRow, Key::Right}}, true,
       [](const Settings& s) {
         return s.windowWidth == 800 && s.windowHeight == 600 && s.aspect == PictureShape::FourThree;
       }},
      {"nothing changed", OptionsPage::Display, {}, false, nullptr},
      {"fullscreen on and off again", OptionsPage::Display,
       {{kFullscreenRow, Key::Right}, {kFullscreenRow, Key::Right}}, false, nullptr},
      {"a volume only", OptionsPage::Sound, {{1, Key::Left}}, false, nullptr},
      {"the frame cap", OptionsPage::Display, {{kFrameCapRow, Key::Right}}, true,
       [](const Settings& s) { return s.frameCap == 0 && s.windowWidth == 800; }},
  };
  for (const Visit& visit : visits) {
    SCOPED_TRACE(visit.name);
    applied.clear();
    OpenOptions(game);
    TurnTo(visit.page);
    for (const auto& [row, key] : visit.changes) {
      DownTo(row);
      Tap(key);
    }
    EXPECT_TRUE(applied.empty()) << "nothing is applied before leaving";
    Escape();
    ASSERT_EQ(game.panels.open, Panel::None);
    ASSERT_EQ(applied.size(), visit.applies ? 1u : 0u);
    if (visit.applies) {
      EXPECT_TRUE(visit.handed(applied[0]));
    }
  }
  // What the first visit chose, as the hook was handed it.
  const std::string text = FileText(settingsPath);
  EXPECT_NE(text.find("window = 800x600"), std::string::npos) << text;
}

// Binding a key another button has hands that button the old keys.
TEST(OptionsBinding, AKeyInUseIsSwapped) {
  struct Case {
    Button button;
    const char* name;
    bool swapped;
    Button other;
    const char* ownAfter;
    const char* otherAfter;
  };
  // Accelerate takes "space", matched to Jump's Space whatever the case, and Jump gets Z. When
  // Jump takes Return, Enter loses just that key, keeps Keypad Enter and gains Jump's old Space.
  // When Enter takes Z, Accelerate has nothing left and gets both of Enter's old keys.
  const Case cases[] = {
      {Button::Accelerate, "X", false, Button::Count, "X", ""},
      {Button::Accelerate, "space", true, Button::Jump, "space", "Z"},
      {Button::Jump, "Return", true, Button::Enter, "Return", "Keypad Enter, Space"},
      {Button::Enter, "Z", true, Button::Accelerate, "Z", "Return, Keypad Enter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings settings;
    Button other = Button::Count;
    EXPECT_EQ(BindButtonKey(settings, c.button, c.name, other), c.swapped);
    EXPECT_EQ(settings.keyNames[static_cast<int>(c.button)], c.ownAfter);
    if (c.swapped) {
      EXPECT_EQ(other, c.other);
      EXPECT_EQ(settings.keyNames[static_cast<int>(c.other)], c.otherAfter);
    }
  }
}

TEST(OptionsBinding, APadButtonInUseIsSwapped) {
  Settings settings;
  Button other = Button::Count;
  // Jump on X: Accelerate keeps the trigger and takes A.
  EXPECT_TRUE(BindButtonPad(settings, Button::Jump, PadControlBit(PadButton::X), other));
  EXPECT_EQ(other, Button::Accelerate);
  EXPECT_EQ(settings.pad.controls[static_cast<int>(Button::Jump)], PadControlBit(PadButton::X));
  EXPECT_EQ(settings.pad.controls[static_cast<int>(Button::Accelerate)],
            PadControlBit(PadButton::A) | PadControlBit(kPadRightTrigger));
  // Y is on no button, so Ghost takes it without a swap.
  EXPECT_FALSE(BindButtonPad(settings, Button::Ghost, PadControlBit(PadButton::Y), other));
}

// The screen and the key help name a binding briefly, the triggers first.
TEST(OptionsBinding, PadControlsAreNamedForTheScreen) {
  // With LT, B and Y set, only two names appear and Y is left out. An empty mask reads "none".
  const struct {
    std::uint32_t mask;
    const char* text;
  } cases[] = {
      {DefaultPadBindings().controls[static_cast<int>(Button::Accelerate)], "RT or X"},
      {PadControlBit(PadButton::A), "A"},
      {0, "none"},
      {PadControlBit(PadButton::B) | PadControlBit(PadButton::Y) | PadControlBit(kPadLeftTrigger), "LT or B"},
  };
  for (const auto& c : cases) {
    char text[32];
    FormatPadControls(c.mask, text, sizeof text);
    EXPECT_STREQ(text, c.text);
  }
}

}  // namespace
