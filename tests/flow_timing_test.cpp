/*
 * Pins down how many frames the menus, fades, intro, banners and score tally take, and how frames
 * and steps follow the clock. Most tests set the game into a state, run it frame by frame with
 * keys held or released, and count until a phase or state changes; the alphas of the recorded
 * sprites then show each fade from its first draw to its last. Some call the screen layer, or the
 * control sampling and state update, directly to test one part without the others. The last two
 * drive the clock by hand and stop the window's activity.
 */
#include <gtest/gtest.h>

#include <vector>

#include "flow/frame_clock.h"
#include "flow/frame_driver.h"
#include "flow/screen_layer.h"
#include "tests/flow_fixture.h"
#include "tests/support/frame_parts.h"

namespace {
// Lists the alpha of each sprite drawn with the sheet, in draw order. The list covers what the
// graphics have recorded so far, so a test clears the calls first when it wants one fade alone.
std::vector<int> SheetAlphas(const FlowGame& flow, TextureId sheet) {
  std::vector<int> alphas;
  for (const DrawCall& call : flow.Sprites(sheet)) alphas.push_back(SpriteAlpha(call));
  return alphas;
}
}  // namespace

TEST(FlowTiming, TitleCursorFirstMovesOnThe21stFrameThenEvery20) {
  // START, OPTIONS, EXIT: Down walks down and Up up, each round to the other end.
  const struct {
    Key key;
    std::vector<float> stops;
  } cases[] = {{Key::Down, {340.0f, 390.0f, 290.0f}}, {Key::Up, {390.0f, 340.0f, 290.0f}}};
  for (const auto& c : cases) {
    FlowGame flow;
    flow.system.SetKey(c.key, true);
    std::vector<int> moves;
    std::vector<float> stops;
    float cursor = flow.game.screen.titleCursorY;
    // The rows lie 50 apart, at 290, 340 and 390, so three moves go once round, and 61 frames are
    // just enough to see the third.
    for (int frame = 1; frame <= 61; ++frame) {
      flow.StepFrame();
      if (flow.game.screen.titleCursorY != cursor) {
        moves.push_back(frame);
        stops.push_back(flow.game.screen.titleCursorY);
      }
      cursor = flow.game.screen.titleCursorY;
    }
    EXPECT_EQ(moves, (std::vector<int>{21, 41, 61}));
    EXPECT_EQ(stops, c.stops);
  }
}

TEST(FlowTiming, QuitQuestionFromTheMenuFollowsTheAnswer) {
  FlowGame flow;
  // Puts the cursor on EXIT, the lowest of the three rows.
  flow.game.screen.titleCursorY = 390.0f;
  flow.system.SetKey(Key::Enter, true);
  flow.StepFrame();
  EXPECT_EQ(flow.game.panels.open, Panel::QuitQuestion);
  for (int frame = 0; frame < 60; ++frame) flow.StepFrame();  // Enter still held: no answer
  EXPECT_EQ(flow.game.panels.open, Panel::QuitQuestion);
  EXPECT_FALSE(flow.game.flow.quitRequested);
  flow.system.SetKey(Key::Enter, false);
  flow.system.SetKey(Key::Left, true);  // onto Yes
  // This frame lets the game see Enter released and the choice moved to Yes, so that the next
  // press counts as a new one.
  flow.StepFrame();
  flow.system.SetKey(Key::Enter, true);
  flow.StepFrame();
  EXPECT_TRUE(flow.game.flow.quitRequested);
  // The Enter that answers must not also act on the menu behind the question.
  EXPECT_EQ(flow.game.flow.gameState, GameState::Title);
}

TEST(FlowTiming, TitleFadeOutTakes128FramesAndStageSelectFadeIn51) {
  FlowGame flow;
  flow.game.flow.fadeInDone = true;
  flow.system.SetKey(Key::Enter, true);
  flow.StepFrame();
  ASSERT_EQ(flow.game.flow.gameState, GameState::TitleFadeOut);
  EXPECT_EQ(flow.game.screen.whiteFadeAlpha, 0);
  // Drops the frame of the key press, so that the list below holds the fade's own frames only.
  flow.graphics.ClearCalls();
  EXPECT_EQ(flow.StepUntil([&] { return flow.game.flow.gameState == GameState::StageSelect; }), 128);
  const std::vector<int> fadeOut = SheetAlphas(flow, flow.Textures().whiteOutTexture);
  ASSERT_EQ(fadeOut.size(), 128u);
  EXPECT_EQ(fadeOut.front(), 0);
  // The alpha grows by 2 a frame: 0, 2, up to 254 makes 128 draws. The step after the last draw
  // would give 256 and is held at 255.
  EXPECT_EQ(fadeOut.back(), 254);
  EXPECT_EQ(flow.game.screen.whiteFadeAlpha, 255);

  flow.graphics.ClearCalls();
  EXPECT_EQ(flow.StepUntil([&] { return flow.game.flow.fadeInDone; }), 51);
  const std::vector<int> fadeIn = SheetAlphas(flow, flow.Textures().whiteOutTexture);
  ASSERT_EQ(fadeIn.size(), 51u);
  EXPECT_EQ(fadeIn.front(), 255);
  // The fade-in takes off 5 a frame: 255, 250, down to 5 makes 51 draws, and the step after the
  // last one reaches 0 and ends it.
  EXPECT_EQ(fadeIn.back(), 5);
}

TEST(FlowTiming, StageIntroFliesFor240FramesOffScreenThenPlayingFadesIn48) {
  FlowGame flow;
  Game& game = flow.game;
  game.flow.gameState = GameState::StageIntro;
  game.screen.whiteFadeAlpha = 0;
  flow.StepFrame();
  // Depth-only clear on the back buffer, then the off-screen pass laid over it faintly.
  const DrawCall& firstClear = flow.graphics.calls.front();
  EXPECT_EQ(firstClear.kind, DrawCall::Kind::Clear);
  EXPECT_FALSE(firstClear.clearTarget);
  EXPECT_TRUE(firstClear.clearDepth);
  const DrawCall& overlay = flow.graphics.calls.back();
  EXPECT_EQ(overlay.texture, flow.graphics.SceneTexture());
  EXPECT_EQ(overlay.target, RenderTarget::BackBuffer);
  // The alpha byte 0x32 is 50 of 255, so about a fifth of the off-screen picture shows in each
  // frame.
  EXPECT_EQ(overlay.color, 0x32ffffffu);
  EXPECT_TRUE(SameRect(overlay.source, TexelRect{0, 0, 640, 480}));
  EXPECT_EQ(SpriteX(overlay), 320.0f);
  EXPECT_EQ(overlay.center.x, 320.0f);
  // The second call is the off-screen target's own clear, to opaque blue; the back buffer's clear
  // before it leaves the colour alone.
  EXPECT_EQ(flow.graphics.calls[1].target, RenderTarget::Scene);
  EXPECT_EQ(flow.graphics.calls[1].clearColor, 0xff0000ffu);
  EXPECT_FLOAT_EQ(game.flow.introOffset, -0.5f);

  for (int frame = 2; frame <= 239; ++frame) flow.StepFrame();
  ASSERT_EQ(game.flow.gameState, GameState::StageIntro);
  // The white rises by 1 a frame during the flight, so it stands at 239 when play takes over.
  EXPECT_EQ(game.screen.whiteFadeAlpha, 239);
  // The 240th frame switches to Playing and is drawn straight to the back buffer.
  flow.graphics.ClearCalls();
  flow.StepFrame();
  ASSERT_EQ(game.flow.gameState, GameState::Playing);
  EXPECT_FALSE(flow.graphics.calls.front().clearTarget);
  for (const DrawCall& call : flow.graphics.calls) EXPECT_EQ(call.target, RenderTarget::BackBuffer);
  // The switch frame still draws the 239 reached by the intro before the fade-in starts to lower
  // it.
  EXPECT_EQ(SheetAlphas(flow, flow.Textures().whiteOutTexture), std::vector<int>{239});
  // The Playing fade-in takes 48 frames, the switch frame included.
  EXPECT_EQ(flow.StepUntil([&] { return game.flow.fadeInDone; }), 47);
  EXPECT_EQ(game.screen.whiteFadeAlpha, 0);
}

TEST(FlowTiming, BannersShow255FramesThenTheVeil150) {
  FlowGame flow;
  Game& game = flow.game;
  game.flow.gameState = GameState::Playing;
  game.flow.fadeInDone = true;
  game.clock.racePhase = RacePhase::Running;
  int frames = 0;
  // The bound of 1000 makes a banner that never ends fail the count below instead of hanging the
  // test.
  while (game.screen.startBannerPhase != BannerPhase::Gone && frames < 1000) {
    ScreenLayerFrame(game);
    ++frames;
  }
  EXPECT_EQ(frames, 255);
  const std::vector<int> start = SheetAlphas(flow, flow.Textures().startTexture);
  ASSERT_EQ(start.size(), 255u);
  EXPECT_EQ(start.front(), 255);
  // Losing 1 a frame from 255, the banner is last drawn at 1 and is gone on reaching 0.
  EXPECT_EQ(start.back(), 1);

  // Set up before the race stops, so that from the goal onwards the test has a data directory of
  // its own.
  ScopedDataDir dir;
  game.clock.racePhase = RacePhase::Stopped;
  frames = 0;
  while (game.screen.darkenPhase != DarkenPhase::Darkening && frames < 1000) {
    ScreenLayerFrame(game);
    ++frames;
  }
  EXPECT_EQ(frames, 255);
  EXPECT_EQ(game.screen.goalBannerPhase, BannerPhase::Gone);
  EXPECT_EQ(game.flow.gameState, GameState::Playing);
  // The last frame of the loop above already drew the veil once, at alpha 0; 149 more frames bring
  // it to 149.
  frames = 1;  // the frame of the score counts as the veil's first
  while (game.flow.gameState == GameState::Playing && frames < 1000) {
    ScreenLayerFrame(game);
    ++frames;
  }
  EXPECT_EQ(frames, 150);
  EXPECT_EQ(game.flow.gameState, GameState::Goal);
  EXPECT_FALSE(game.flow.fadeInDone);
  const std::vector<int> veil = SheetAlphas(flow, flow.Textures().blackOutTexture);
  ASSERT_EQ(veil.size(), 150u);
  EXPECT_EQ(veil.front(), 0);
  EXPECT_EQ(veil.back(), 149);
}

TEST(FlowTiming, TallyShowsARowEvery100FramesAndEnterJumpsToRow5) {
  FlowGame flow;
  Game& game = flow.game;
  game.flow.gameState = GameState::Goal;
  game.screen.darkenPhase = DarkenPhase::Darkening;
  game.screen.screenTimer = 0;
  std::vector<int> steps;
  // Runs 100 frames past the last change, so a step beyond AllShown would show up in the list.
  for (int frame = 1; frame <= 700; ++frame) {
    const TallyPhase before = game.screen.tallyPhase;
    ScreenLayerFrame(game);
    if (game.screen.tallyPhase != before) steps.push_back(frame);
  }
  EXPECT_EQ(steps, (std::vector<int>{100, 200, 300, 400, 500, 600}));
  EXPECT_EQ(game.screen.tallyPhase, TallyPhase::AllShown);

  struct Case {
    TallyPhase tally;
    bool enterHeldBefore;
    TallyPhase tallyAfter;
    GameState stateAfter;
  };
  using enum TallyPhase;
  // A fresh Enter skips ahead to ScoreRow but no further: from there only the count of frames
  // brings AllShown, and then a fresh Enter leaves for the result. An Enter held from before does
  // nothing.
  const Case cases[] = {
      {NoRows, false, ScoreRow, GameState::Goal},      {PinRow, false, ScoreRow, GameState::Goal},
      {ScoreRow, false, ScoreRow, GameState::Goal},    {AllShown, false, AllShown, GameState::Result},
      {MiniBallRow, true, MiniBallRow, GameState::Goal}, {AllShown, true, AllShown, GameState::Goal},
  };
  for (const Case& c : cases) {
    // Set anew for each case, since the AllShown case moves on to Result.
    game.flow.gameState = GameState::Goal;
    game.screen.tallyPhase = c.tally;
    game.screen.whiteFadeAlpha = 0;  // as the run's fade-in left it
    game.flow.enterWasDown = c.enterHeldBefore;
    flow.system.SetKey(Key::Enter, true);
    // ScreenLayerFrame, which counted the rows on above, is left out here, so a change of phase
    // comes from Enter and not from the timer.
    SampleControls(game);
    UpdateState(game);
    EXPECT_EQ(game.screen.tallyPhase, c.tallyAfter) << c.tally;
    EXPECT_EQ(game.flow.gameState, c.stateAfter) << c.tally;
    EXPECT_TRUE(game.flow.enterWasDown);
  }
}

TEST(FlowTiming, StageSelectNeedsAFreshEnterAfterTheFade) {
  struct Case {
    bool enterHeldBefore;
    bool fadeInDone;
    SelectSlide selectSlide;
    bool starts;
  };
  // The first case meets all three conditions; each of the others breaks just one, so none can be
  // dropped unnoticed.
  const Case cases[] = {{false, true, SelectSlide::AtRest, true},
                        {true, true, SelectSlide::AtRest, false},
                        {false, false, SelectSlide::AtRest, false},
                        {false, true, SelectSlide::ToNext, false}};
  for (const Case& c : cases) {
    FlowGame flow;
    Game& game = flow.game;
    game.flow.gameState = GameState::StageSelect;
    game.flow.fadeInDone = c.fadeInDone;
    game.scenery.selectSlide = c.selectSlide;
    // The key is down in all cases; this remembered state alone decides whether it counts as a new
    // press.
    game.flow.enterWasDown = c.enterHeldBefore;
    flow.system.SetKey(Key::Enter, true);
    SampleControls(game);
    UpdateState(game);
    EXPECT_EQ(game.flow.gameState == GameState::StageIntro, c.starts);
    if (c.starts) {
      // The next state has a fade-in of its own to run, so the flag must not stay set from this
      // one.
      EXPECT_FALSE(game.flow.fadeInDone);
    }
  }
}

// Under a frame interval a call before the frame is due does nothing at all;
// the steps follow the clock and not the frames, across its wrap too.
TEST(FlowTiming, FramesKeepTheirIntervalAndStepsTheClockOnAnUnsignedClock) {
  FlowGame flow;
  Game& game = flow.game;
  game.flow.frameClock.frameIntervalUs = 10000;
  flow.system.nowUs = ~std::uint64_t{0} - 4999;  // 5 ms before the wrap
  FrameDriver(game);  // the first frame takes a step at once
  EXPECT_EQ(flow.graphics.presentCount, 1);
  EXPECT_EQ(game.flow.updateClockMs, 16u);
  // The clock wraps here and reads 4000, yet unsigned subtraction still gives 9 ms since the last
  // frame, 1 ms short of the interval.
  flow.system.nowUs += 9000;
  FrameDriver(game);
  EXPECT_EQ(flow.graphics.presentCount, 1);
  EXPECT_EQ(TimeUntilNextFrame(game), 1u);
  flow.system.nowUs += 1000;  // wrapped, 10 ms on: a frame, no step yet
  FrameDriver(game);
  EXPECT_EQ(flow.graphics.presentCount, 2);
  EXPECT_EQ(game.flow.updateClockMs, 16u);
  flow.system.nowUs += 10000;  // 20 ms on: one step, 4 ms towards the next
  FrameDriver(game);
  EXPECT_EQ(flow.graphics.presentCount, 3);
  EXPECT_EQ(game.flow.updateClockMs, 32u);
  // Steps are 16 ms long, so the 4 ms left over from 20 are a quarter of the way to the next.
  EXPECT_FLOAT_EQ(StepFraction(game.flow.frameClock), 0.25f);
}

// Nothing moves on while the window is inactive, not even what is only seen:
// the intro's last step waits for the window to come back.
TEST(FlowTiming, AnInactiveWindowStandsStillButKeepsDrawing) {
  FlowGame flow;
  Game& game = flow.game;
  game.flow.gameState = GameState::StageIntro;
  game.flow.introOffset = 29.75f;
  game.flow.introRising = true;
  game.flow.windowInactive = true;
  flow.system.SetKey(Key::Enter, true);
  flow.StepFrame();
  flow.StepFrame();
  EXPECT_EQ(game.flow.gameState, GameState::StageIntro);
  EXPECT_EQ(game.flow.introOffset, 29.75f);
  // The held Enter is not even remembered while the window is inactive, so the input state stands
  // still with the rest.
  EXPECT_FALSE(game.flow.enterWasDown);
  // Both frames were still presented, although nothing was stepped.
  EXPECT_EQ(flow.graphics.presentCount, 2);
  game.flow.gameState = GameState::Title;
  flow.StepFrame();
  EXPECT_EQ(game.flow.titleCameraAngle, 0.0f);

  game.flow.gameState = GameState::StageIntro;
  game.flow.windowInactive = false;
  flow.StepFrame();
  // One step from 29.75 is enough to end the intro, so a step taken in either inactive frame would
  // have switched to Playing already.
  EXPECT_EQ(game.flow.gameState, GameState::Playing);
  EXPECT_TRUE(game.flow.enterWasDown);
}
