/*
 * Drives UpdateRaceClock by hand, setting the update clock and the player's position before each
 * call. The phase goes from BeforeStart to Running at the start line and to Stopped in the goal
 * box, and neither step is undone by moving back out. The goal box limits are also tested directly
 * through InsideGoalBox.
 */
#include <gtest/gtest.h>

#include "flow/race_clock.h"
#include "tests/flow_fixture.h"

TEST(FlowRaceClock, StartsWhenTheBallReachesZ60) {
  FlowGame flow;
  Game& game = flow.game;
  game.flow.updateClockMs = 5000;
  game.player.position = Vec3{0.0f, 1.5f, 59.99f};
  UpdateRaceClock(game, 0);
  EXPECT_EQ(game.clock.racePhase, RacePhase::BeforeStart);
  game.player.position.z = 60.0f;
  UpdateRaceClock(game, 0);
  EXPECT_EQ(game.clock.racePhase, RacePhase::Running);
  EXPECT_EQ(game.clock.clockStartMs, 5000u);
  EXPECT_EQ(game.clock.clockSeconds, 0);
  game.flow.updateClockMs = 5000 + 65437;
  game.player.position.z = 20.0f;  // going back over the line does not restart it
  UpdateRaceClock(game, 0);
  EXPECT_EQ(game.clock.clockStartMs, 5000u);
  // The digits are cut, not rounded: 65437 ms gives 65 seconds, 4 tenths and 3 hundredths, and the
  // last 7 ms are dropped.
  EXPECT_EQ(game.clock.clockSeconds, 65);
  EXPECT_EQ(game.clock.clockTenths, 4);
  EXPECT_EQ(game.clock.clockHundredths, 3);
}

TEST(FlowRaceClock, GoalBoxesAreInclusive) {
  struct Case {
    int stage;
    float x;
    float z;
    bool inside;
  };
  // Rows sit on a limit or 0.1 outside it. Stage 0 takes x from -460 to -390 with z at most -2,
  // stage 1 x from 345 to 450 with z at least 395, and stage 2 x from -430 to -345 with z at most
  // -137. Stage 3 has no box.
  const Case cases[] = {
      {0, -390.0f, -2.0f, true},    {0, -460.0f, -500.0f, true}, {0, -389.9f, -2.0f, false},
      {0, -460.1f, -10.0f, false},  {0, -400.0f, -1.9f, false},  {1, 345.0f, 395.0f, true},
      {1, 450.0f, 900.0f, true},    {1, 344.9f, 400.0f, false},  {1, 400.0f, 394.9f, false},
      {1, 450.1f, 400.0f, false},   {2, -430.0f, -137.0f, true}, {2, -345.0f, -300.0f, true},
      {2, -344.9f, -140.0f, false}, {2, -400.0f, -136.9f, false}, {2, -430.1f, -140.0f, false},
      {0, 400.0f, 400.0f, false},   {3, -400.0f, -10.0f, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InsideGoalBox(c.stage, c.x, c.z), c.inside) << c.stage << " " << c.x << " " << c.z;
  }
}

TEST(FlowRaceClock, StopsInTheGoalBoxKeepingTheLastRunningTime) {
  FlowGame flow;
  Game& game = flow.game;
  game.clock.racePhase = RacePhase::Running;
  game.clock.clockStartMs = 0xffffff00u;  // the update clock wraps during the run
  game.flow.updateClockMs = 0x00000100u;
  game.player.position = Vec3{-390.1f, 1.5f, 10.0f};
  UpdateRaceClock(game, 0);
  EXPECT_EQ(game.clock.racePhase, RacePhase::Running);
  // Unsigned subtraction carries across the wrap: 0x100 - 0xffffff00 is 0x200, or 512 ms.
  EXPECT_FLOAT_EQ(game.clock.elapsedMs, 512.0f);
  EXPECT_EQ(game.clock.clockSeconds, 0);
  EXPECT_EQ(game.clock.clockTenths, 5);
  EXPECT_EQ(game.clock.clockHundredths, 1);

  game.flow.updateClockMs += 1000;
  game.player.position = Vec3{-390.0f, 1.5f, -2.0f};
  UpdateRaceClock(game, 0);
  EXPECT_EQ(game.clock.racePhase, RacePhase::Stopped);
  // Counting the stopping frame would give 1512 ms, whose tenths digit is also 5, so the elapsedMs
  // check at the end is what tells the two apart.
  EXPECT_EQ(game.clock.clockTenths, 5);
  game.flow.updateClockMs += 1000;
  game.player.position.z = 100.0f;  // leaving the box again changes nothing
  UpdateRaceClock(game, 0);
  EXPECT_EQ(game.clock.racePhase, RacePhase::Stopped);
  EXPECT_FLOAT_EQ(game.clock.elapsedMs, 512.0f);
}
