#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/message_loop.h"
#include "app/startup.h"
#include "flow/panels.h"
#include "records/score_file.h"
#include "tests/support/headless_game.h"

namespace {

namespace fs = std::filesystem;

// A game on the shipped data, in a scratch folder so its records are its own.
struct RunGame {
  RunGame() {
    fs::copy(fs::path(QUINDLE_SOURCE_DIR) / "data", dir.Path() / "data",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    StartGame(game);
  }
  ~RunGame() { ShutdownGame(game); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) h.StepFrame();
  }
  void Hold(Key key, bool down) { h.system.SetKey(key, down); }
  void Tap(Key key) { TapOn(h, key); }
  static void TapOn(HeadlessGame& on, Key key) {
    on.system.SetKey(key, true);
    on.StepFrame();
    on.system.SetKey(key, false);
    on.StepFrame();
  }
  void Escape() { ASSERT_TRUE(HandleSystemEvent(game, SystemEvent::EscapePressed)); }
  void FramesUntil(GameState state) {
    for (int i = 0; i < 2000 && game.flow.gameState != state; ++i) Frames(1);
    ASSERT_EQ(game.flow.gameState, state);
  }

  // From the title to stage 1's intro, as a player gets there.
  void ToStageIntro() {
    Hold(Key::Enter, true);
    FramesUntil(GameState::StageSelect);
    Hold(Key::Enter, false);
    while (!game.flow.fadeInDone) Frames(1);
    Tap(Key::Enter);
    ASSERT_EQ(game.flow.gameState, GameState::StageIntro);
  }

  // Over the start line with the clock running.
  void IntoTheRun() {
    ToStageIntro();
    FramesUntil(GameState::Playing);
    Hold(Key::Z, true);
    for (int i = 0; i < 600 && game.clock.racePhase != RacePhase::Running; ++i) Frames(1);
    ASSERT_EQ(game.clock.racePhase, RacePhase::Running);
    Frames(60);
  }

  std::string ScoreFileBytes() const {
    std::ifstream in(dir.Path() / "data/txt/score.txt", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  ScopedDataDir dir;
  HeadlessGame h;
  Game& game = h.game;
};

struct RunFixture : testing::Test, RunGame {};

bool SameBytes(const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(RunFixture, PausedFramesLeaveTheRunAsItWasAndTheClockCountsOnlyPlay) {
  IntoTheRun();
  Escape();
  ASSERT_EQ(game.panels.open, Panel::Pause);
  const Vec3 position = game.player.position;
  const double speed = game.player.speed;
  const float heading = game.player.heading;
  const ItemSet items = game.items;
  const WallSet walls = game.walls;
  const RaceClock clock = game.clock;
  const PlayerExtras extras = game.playerExtras;
  Frames(300);  // Z still held: the world does not move
  EXPECT_TRUE(SameBytes(position, game.player.position));
  EXPECT_EQ(speed, game.player.speed);
  EXPECT_EQ(heading, game.player.heading);
  EXPECT_TRUE(SameBytes(items.miniBalls, game.items.miniBalls));
  EXPECT_TRUE(SameBytes(walls.walls, game.walls.walls));
  EXPECT_TRUE(SameBytes(extras.placementHistory, game.playerExtras.placementHistory));
  EXPECT_EQ(clock.clockSeconds, game.clock.clockSeconds);
  EXPECT_EQ(clock.clockTenths, game.clock.clockTenths);

  Escape();  // Continue
  ASSERT_EQ(game.panels.open, Panel::None);
  Frames(1);
  // One frame of play on from where the clock stood: 16 ms, not the 4.8 s away.
  const std::int32_t before = clock.clockSeconds * 100 + clock.clockTenths * 10 + clock.clockHundredths;
  const std::int32_t after =
      game.clock.clockSeconds * 100 + game.clock.clockTenths * 10 + game.clock.clockHundredths;
  EXPECT_LE(after - before, 2);
  EXPECT_GE(after - before, 1);
}

TEST_F(RunFixture, AnInactiveWindowHoldsTheClockToo) {
  IntoTheRun();
  const std::int32_t seconds = game.clock.clockSeconds;
  ASSERT_TRUE(HandleSystemEvent(game, SystemEvent::FocusLost));
  h.system.nowUs += 13500000;  // away a while, no frames
  Frames(10);
  ASSERT_TRUE(HandleSystemEvent(game, SystemEvent::FocusGained));
  Frames(1);
  EXPECT_EQ(game.clock.clockSeconds, seconds);
}

TEST_F(RunFixture, RetryStartsTheStageAgainAsAFreshRun) {
  IntoTheRun();
  Frames(200);
  const ScoreTable scores = game.scores;
  Escape();
  Tap(Key::Down);  // Retry
  Tap(Key::Enter);
  ASSERT_EQ(game.panels.open, Panel::None);
  EXPECT_EQ(game.flow.gameState, GameState::StageIntro);
  EXPECT_EQ(game.screen.whiteFadeAlpha, 1);  // the intro's sheet rises from clear, one a frame
  EXPECT_TRUE(SameBytes(scores, game.scores));

  // The same as a run chosen on stage select in a game just started.
  RunGame reference;
  reference.ToStageIntro();
  const Game& r = reference.game;
  EXPECT_TRUE(SameBytes(r.player.position, game.player.position));
  EXPECT_EQ(r.player.heading, game.player.heading);
  EXPECT_EQ(r.player.speed, game.player.speed);
  EXPECT_EQ(r.player.ballKind, game.player.ballKind);
  EXPECT_EQ(r.player.hopping, game.player.hopping);
  EXPECT_EQ(r.clock.racePhase, game.clock.racePhase);
  EXPECT_EQ(r.clock.clockSeconds, game.clock.clockSeconds);
  EXPECT_EQ(r.items.miniBallsTaken, game.items.miniBallsTaken);
  for (int i = 0; i < kMiniBallCapacity; ++i) EXPECT_EQ(r.items.miniBalls[i].state, game.items.miniBalls[i].state) << i;
  for (int i = 0; i < kBallStandCapacity; ++i) EXPECT_EQ(r.items.ballStands[i].kind, game.items.ballStands[i].kind) << i;
  for (int w = 0; w < kWallCount; ++w) {
    EXPECT_EQ(r.walls.walls[w].broken, game.walls.walls[w].broken);
    EXPECT_TRUE(SameBytes(r.walls.walls[w].pieceOffset, game.walls.walls[w].pieceOffset));
  }
  EXPECT_EQ(r.screen.startBannerPhase, game.screen.startBannerPhase);
  EXPECT_EQ(r.screen.darkenPhase, game.screen.darkenPhase);
  EXPECT_EQ(r.screen.tallyPhase, game.screen.tallyPhase);
  EXPECT_TRUE(SameBytes(r.signs.miniBallBurstTimer, game.signs.miniBallBurstTimer));
}

TEST_F(RunFixture, StageSelectFromThePauseTakesNoRecords) {
  const std::string before = ScoreFileBytes();
  IntoTheRun();
  const ScoreTable scores = game.scores;
  Escape();
  Tap(Key::Down);
  Tap(Key::Down);  // Stage select
  Tap(Key::Enter);
  EXPECT_EQ(game.flow.gameState, GameState::StageSelect);
  EXPECT_EQ(game.screen.whiteFadeAlpha, 250);  // fading in from white, as after a run
  EXPECT_EQ(game.clock.racePhase, RacePhase::BeforeStart);
  Frames(100);
  EXPECT_TRUE(SameBytes(scores, game.scores));
  EXPECT_EQ(ScoreFileBytes(), before);
}

// The pause panel's keys: each script is taps from the open panel.
TEST_F(RunFixture, PausePanelKeys) {
  struct Case {
    const char* name;
    std::vector<Key> taps;
    bool escapeAtEnd;
    Panel open;
    GameState state;
  };
  const Case cases[] = {
      {"enter on continue", {Key::Enter}, false, Panel::None, GameState::Playing},
      {"escape continues", {}, true, Panel::None, GameState::Playing},
      {"up wraps to quit game, which asks", {Key::Up, Key::Enter}, false, Panel::QuitQuestion,
       GameState::Playing},
      {"no in the question goes back to the panel", {Key::Up, Key::Enter, Key::N}, false,
       Panel::Pause, GameState::Playing},
      {"the question's default is no", {Key::Up, Key::Enter, Key::Enter}, false, Panel::Pause,
       GameState::Playing},
      {"arrows alone choose nothing", {Key::Down, Key::Down, Key::Up}, false, Panel::Pause,
       GameState::Playing},
  };
  IntoTheRun();
  Hold(Key::Z, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Escape();
    ASSERT_EQ(game.panels.open, Panel::Pause);
    for (const Key key : c.taps) Tap(key);
    if (c.escapeAtEnd) Escape();
    EXPECT_EQ(game.panels.open, c.open);
    EXPECT_EQ(game.flow.gameState, c.state);
    EXPECT_FALSE(game.flow.quitRequested);
    while (game.panels.open != Panel::None) Escape();
  }
}

// The quit question's keys, asked with Escape on the title.
TEST_F(RunFixture, QuitQuestionKeys) {
  struct Case {
    const char* name;
    std::vector<Key> taps;
    bool escapeAtEnd;
    bool quits;
    Panel open;
  };
  const Case cases[] = {
      {"fresh enter takes the default no", {Key::Enter}, false, false, Panel::None},
      {"left then enter is yes", {Key::Left, Key::Enter}, false, true, Panel::None},
      {"up then enter is yes", {Key::Up, Key::Enter}, false, true, Panel::None},
      {"left, right, enter is no", {Key::Left, Key::Right, Key::Enter}, false, false, Panel::None},
      {"y answers yes", {Key::Y}, false, true, Panel::None},
      {"n answers no", {Key::Left, Key::N}, false, false, Panel::None},
      {"escape answers no", {Key::Left}, true, false, Panel::None},
      {"arrows alone answer nothing", {Key::Left, Key::Down}, false, false, Panel::QuitQuestion},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto other = std::make_unique<HeadlessGame>();
    Game& fresh = other->game;
    StartGame(fresh);
    other->StepFrame();
    ASSERT_TRUE(HandleSystemEvent(fresh, SystemEvent::EscapePressed));
    ASSERT_EQ(fresh.panels.open, Panel::QuitQuestion);
    for (const Key key : c.taps) TapOn(*other, key);
    if (c.escapeAtEnd) {
      ASSERT_TRUE(HandleSystemEvent(fresh, SystemEvent::EscapePressed));
    }
    EXPECT_EQ(fresh.flow.quitRequested, c.quits);
    EXPECT_EQ(fresh.panels.open, c.open);
    ShutdownGame(fresh);
  }
}

TEST_F(RunFixture, EscapeAsksTheQuestionOutsideTheRun) {
  Escape();
  EXPECT_EQ(game.panels.open, Panel::QuitQuestion);  // title
  Escape();
  ToStageIntro();
  Escape();
  EXPECT_EQ(game.panels.open, Panel::QuitQuestion);  // intro
}

// A pad alone: Start pauses the ride, B continues, Back asks to quit, and
// A on the question's default No goes back to the game.
TEST_F(RunFixture, TheGamepadPausesContinuesAndAsksToQuit) {
  IntoTheRun();
  Hold(Key::Z, false);
  const auto tapPad = [&](PadButton button) {
    h.system.pad.buttons = PadState::Bit(button);
    Frames(1);
    h.system.pad.buttons = 0;
    Frames(1);
  };
  tapPad(PadButton::Start);
  ASSERT_EQ(game.panels.open, Panel::Pause);
  EXPECT_EQ(game.controls.lastUsed, ControlDevice::Pad);
  tapPad(PadButton::B);
  EXPECT_EQ(game.panels.open, Panel::None);
  EXPECT_EQ(game.flow.gameState, GameState::Playing);
  tapPad(PadButton::Start);
  tapPad(PadButton::Start);  // Start confirms the chosen Continue
  EXPECT_EQ(game.panels.open, Panel::None);
  tapPad(PadButton::Back);
  ASSERT_EQ(game.panels.open, Panel::Pause);
  tapPad(PadButton::DpadUp);  // Quit game
  tapPad(PadButton::A);
  ASSERT_EQ(game.panels.open, Panel::QuitQuestion);
  tapPad(PadButton::B);  // No: back to the pause panel
  EXPECT_EQ(game.panels.open, Panel::Pause);
  tapPad(PadButton::A);  // Quit game again
  tapPad(PadButton::A);  // No, the default
  EXPECT_EQ(game.panels.open, Panel::Pause);
  EXPECT_FALSE(game.flow.quitRequested);
}

}  // namespace
namespace {

// Escape on the stage select opens its own panel: back to the title, or the
// quit question, whose No comes back to it. The title's way in again finds
// the select scenery loaded.
TEST_F(RunFixture, EscapeOnTheStageSelectLeadsBackToTheTitle) {
  Hold(Key::Enter, true);
  FramesUntil(GameState::StageSelect);
  Hold(Key::Enter, false);
  while (!game.flow.fadeInDone) Frames(1);
  const int liveMeshes = h.graphics.LiveMeshCount();
  const MeshId wall = game.meshes.wallMesh.mesh;

  Escape();
  ASSERT_EQ(game.panels.open, Panel::LeaveSelect);
  Tap(Key::Down);
  Tap(Key::Enter);
  ASSERT_EQ(game.panels.open, Panel::QuitQuestion);
  Tap(Key::Enter);  // No, the default
  EXPECT_EQ(game.panels.open, Panel::LeaveSelect);
  Escape();
  EXPECT_EQ(game.panels.open, Panel::None);
  EXPECT_EQ(game.flow.gameState, GameState::StageSelect);

  Escape();
  Tap(Key::Down);
  Tap(Key::Up);  // Back to title
  Hold(Key::Enter, true);
  Frames(20);  // held on: the title does not start again at once
  EXPECT_EQ(game.panels.open, Panel::None);
  EXPECT_EQ(game.flow.gameState, GameState::Title);
  Hold(Key::Enter, false);
  Frames(1);
  Escape();
  EXPECT_EQ(game.panels.open, Panel::QuitQuestion);  // the title's Escape
  Escape();

  Hold(Key::Enter, true);
  Frames(1);
  EXPECT_EQ(game.flow.gameState, GameState::TitleFadeOut);
  FramesUntil(GameState::StageSelect);
  Hold(Key::Enter, false);
  EXPECT_EQ(h.graphics.LiveMeshCount(), liveMeshes);
  EXPECT_EQ(game.meshes.wallMesh.mesh, wall);
}

// A retry's fly-in ends at one Enter; the first run of a stage keeps it.
TEST_F(RunFixture, EnterCutsShortARetrysFlyInOnly) {
  ToStageIntro();
  Tap(Key::Enter);
  EXPECT_EQ(game.flow.gameState, GameState::StageIntro);
  FramesUntil(GameState::Playing);

  Escape();
  Tap(Key::Down);  // Retry
  Tap(Key::Enter);
  ASSERT_EQ(game.flow.gameState, GameState::StageIntro);
  Frames(10);
  Hold(Key::Enter, true);
  Frames(1);
  EXPECT_EQ(game.flow.gameState, GameState::Playing);
  Hold(Key::Enter, false);
  // Play fades in from white, as after the whole fly-in, and the run goes on.
  EXPECT_FALSE(game.flow.fadeInDone);
  Frames(60);
  EXPECT_TRUE(game.flow.fadeInDone);
  Hold(Key::Z, true);
  for (int i = 0; i < 600 && game.clock.racePhase != RacePhase::Running; ++i) Frames(1);
  EXPECT_EQ(game.clock.racePhase, RacePhase::Running);
  Hold(Key::Z, false);

  // Stage select and back in: a first run again, so its fly-in stays.
  Escape();
  Tap(Key::Down);
  Tap(Key::Down);  // Stage select
  Tap(Key::Enter);
  ASSERT_EQ(game.flow.gameState, GameState::StageSelect);
  while (!game.flow.fadeInDone) Frames(1);
  Tap(Key::Enter);
  ASSERT_EQ(game.flow.gameState, GameState::StageIntro);
  Tap(Key::Enter);
  EXPECT_EQ(game.flow.gameState, GameState::StageIntro);
}

}  // namespace
