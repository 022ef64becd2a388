// The loop on a fake clock and a fake vsync: a frame is drawn at each of the
// display's refreshes, as showing a frame that waits for the refresh would.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "flow/frame_clock.h"
#include "flow/frame_driver.h"
#include "flow/step_time.h"
#include "tests/flow_fixture.h"

namespace {

constexpr std::uint64_t kSecondUs = 1000000;

// A display refreshing `hertz` times a second from the clock's start; the
// loop has no interval of its own, as with working vsync.
struct FakeDisplay {
  explicit FakeDisplay(FlowGame& flow, int hertz) : flow(flow), hertz(hertz) {
    flow.game.flow.frameClock.frameIntervalUs = 0;
    startUs = flow.system.nowUs;
  }

  std::uint64_t RefreshAt(std::uint64_t n) const { return startUs + n * kSecondUs / hertz; }
  // Steps taken by the frame of the next refresh.
  int Frame() {
    flow.system.nowUs = RefreshAt(refreshes++);
    const std::uint32_t before = flow.game.flow.updateClockMs;
    FrameDriver(flow.game);
    return static_cast<int>((flow.game.flow.updateClockMs - before) / kStepMs);
  }
  double SecondsShown() const { return static_cast<double>(RefreshAt(refreshes) - startUs) / kSecondUs; }

  FlowGame& flow;
  int hertz;
  std::uint64_t startUs = 0;
  std::uint64_t refreshes = 0;
};

const int kRefreshRates[] = {60, 75, 120, 144, 240};

TEST(FrameClock, StepsFollowRealTimeOnEveryDisplay) {
  for (const int hertz : kRefreshRates) {
    SCOPED_TRACE(hertz);
    FlowGame flow;
    FakeDisplay display(flow, hertz);
    long steps = 0;
    while (display.SecondsShown() < 60.0) steps += display.Frame();
    EXPECT_NEAR(steps / display.SecondsShown(), 62.5, 62.5 * 0.001);
    EXPECT_EQ(flow.graphics.presentCount, static_cast<int>(display.refreshes));
  }
}

// Each frame's place between two steps lies in [0, 1) and moves on with time
// until the next step; at most two steps fall in one refresh at 60 Hz.
TEST(FrameClock, EachFrameLiesBetweenTwoStepsAndMovesForward) {
  for (const int hertz : kRefreshRates) {
    SCOPED_TRACE(hertz);
    FlowGame flow;
    FakeDisplay display(flow, hertz);
    float before = -1.0f;
    int framesWithoutStep = 0;
    for (int frame = 0; frame < 3 * hertz; ++frame) {
      const int steps = display.Frame();
      const float fraction = StepFraction(flow.game.flow.frameClock);
      ASSERT_GE(fraction, 0.0f);
      ASSERT_LT(fraction, 1.0f);
      ASSERT_LE(steps, 2);
      if (steps == 0) {
        ASSERT_GT(fraction, before) << "frame " << frame;
        ++framesWithoutStep;
      }
      before = fraction;
    }
    // Faster displays show frames between the steps.
    EXPECT_EQ(framesWithoutStep > 0, hertz > 62);
  }
}

// The intro's trail is laid one picture a step, whatever the display.
TEST(FrameClock, TheIntroLaysOnePictureAStepOnAFasterDisplay) {
  FlowGame flow;
  Game& game = flow.game;
  game.flow.gameState = GameState::StageIntro;
  game.screen.whiteFadeAlpha = 0;
  FakeDisplay display(flow, 144);
  int steps = 0;
  for (int frame = 0; frame < 144; ++frame) steps += display.Frame();
  ASSERT_EQ(game.flow.gameState, GameState::StageIntro);
  EXPECT_EQ(static_cast<int>(flow.Sprites(flow.graphics.SceneTexture()).size()), steps);
  EXPECT_EQ(flow.graphics.presentCount, 144);
}

// A minute ridden is a minute on the race clock, within one step.
TEST(FrameClock, TheRaceClockShowsRealSeconds) {
  for (const int hertz : {60, 144}) {
    SCOPED_TRACE(hertz);
    FlowGame flow;
    Game& game = flow.game;
    game.flow.gameState = GameState::Playing;
    game.flow.fadeInDone = true;
    game.clock.racePhase = RacePhase::Running;
    game.clock.clockStartMs = game.flow.updateClockMs;
    FakeDisplay display(flow, hertz);
    while (display.SecondsShown() < 60.0) display.Frame();
    ASSERT_EQ(game.clock.racePhase, RacePhase::Running);
    EXPECT_NEAR(game.clock.elapsedMs, 60000.0f, static_cast<float>(kStepMs));
    EXPECT_EQ(game.clock.clockSeconds * 10 + game.clock.clockTenths, 599 + (game.clock.elapsedMs >= 60000.0f));
  }
}

// After a stall the frame catches up a few steps and drops the rest; then
// the steps keep pace with the display again.
TEST(FrameClock, AStallCatchesUpAFewStepsThenKeepsPace) {
  FlowGame flow;
  FakeDisplay display(flow, 60);
  for (int frame = 0; frame < 60; ++frame) display.Frame();
  display.startUs += 2 * kSecondUs;  // the window was dragged for 2 s
  EXPECT_EQ(display.Frame(), kMostStepsPerFrame);
  long steps = 0;
  for (int frame = 0; frame < 600; ++frame) {
    const int taken = display.Frame();
    ASSERT_LE(taken, 2);
    steps += taken;
  }
  EXPECT_NEAR(steps, 625, 1);  // ten seconds of 62.5 steps
}

// A key down and up again between two steps is seen, held, by exactly one step.
TEST(FrameClock, APressShorterThanAStepIsSeenByOneStep) {
  struct Case {
    int hertz;
    int firstFrame;    // of the press, after a step
    int framesHeld;    // all before the next step
  };
  for (const Case c : {Case{240, 1, 1}, Case{240, 1, 2}, Case{240, 2, 1}, Case{144, 1, 1}}) {
    SCOPED_TRACE(::testing::Message() << c.hertz << " Hz, frame " << c.firstFrame << " for " << c.framesHeld);
    FlowGame flow;
    FakeDisplay display(flow, c.hertz);
    // On to a frame that took a step, with more than the press's frames before the next.
    while (display.Frame() == 0) {
    }
    for (int i = 1; i < c.firstFrame; ++i) ASSERT_EQ(display.Frame(), 0);
    int stepsSeeing = 0;
    int pressesSeen = 0;
    flow.system.SetKey(Key::Space, true);
    for (int frame = 0; frame < 40; ++frame) {
      if (frame == c.framesHeld) flow.system.SetKey(Key::Space, false);
      const int steps = display.Frame();
      if (frame < c.framesHeld) {
        ASSERT_EQ(steps, 0) << "the press is no shorter than a step";
      }
      ASSERT_LE(steps, 1);
      if (steps == 1) {
        stepsSeeing += flow.game.input.Held(Button::Jump);
        pressesSeen += flow.game.input.Pressed(Button::Jump);
      }
    }
    EXPECT_EQ(stepsSeeing, 1);
    EXPECT_EQ(pressesSeen, 1);
  }
}

TEST(FrameClock, TheFirstFrameStepsAtOnceAndAFrameCapSetsTheInterval) {
  FrameClock clock;
  EXPECT_TRUE(FrameDue(clock, 123));
  EXPECT_EQ(BeginFrame(clock, 123), 1);
  EXPECT_EQ(StepFraction(clock), 0.0f);

  struct Case {
    int cap;
    bool vsync;
    DisplayPacing display;
    std::uint64_t intervalUs;
  };
  const DisplayPacing waits{true, 6944};
  const DisplayPacing standsIn{false, 16667};  // a software renderer's stand-in for vsync
  const Case cases[] = {
      {kAutoFrameCap, true, waits, 0},        {kAutoFrameCap, true, standsIn, 16667},
      {kAutoFrameCap, false, waits, 4000},    {0, false, standsIn, 0},
      {0, true, standsIn, 0},                 {144, true, waits, 6944},
      {1000, false, standsIn, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.cap << (c.vsync ? " vsync" : ""));
    EXPECT_EQ(FrameIntervalUs(c.cap, c.vsync, c.display), c.intervalUs);
  }
}

}  // namespace
