/*
 * Drives the autopilot with hand-made views of the player and checks the controls it returns,
 * without a game running. Steering and braking cases build a fresh Autopilot for a single Step, so
 * nothing carries over between them. The tests for advancing and for getting stuck keep one pilot
 * through many Steps, because its next waypoint and its count of recoveries build up from frame to
 * frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tools/bot/autopilot.h"

namespace {
using bot::Autopilot;
using bot::Controls;
using bot::PlayerView;
using bot::Waypoint;

// Headings are in degrees: 0 looks along +z and 90 along +x, as the steering cases show. Fields
// not set here, such as airborne and ballKind, keep the defaults of PlayerView.
PlayerView At(float x, float z, float heading, double speed = 1.0) {
  PlayerView view;
  view.x = x;
  view.z = z;
  view.heading = heading;
  view.speed = speed;
  return view;
}

struct SteerCase {
  const char* name;
  float heading;
  float targetX;
  float targetZ;
  bool left;
  bool right;
};
}  // namespace

TEST(BotAutopilot, SteersTowardsTheWaypointAcrossTheWrap) {
  // A point 100 away and 10 degrees right of +z, about (17.4, 98.5). Seen from heading 350 it is
  // 20 degrees to the right, though plain subtraction gives -340; its mirror image seen from
  // heading 10 is 20 degrees to the left.
  const float s10 = 100.0f * std::sin(10.0f * 3.14159265f / 180.0f);
  const float c10 = 100.0f * std::cos(10.0f * 3.14159265f / 180.0f);
  // The dead band case is off by about 0.6 degrees (1 in 100) and must press neither key. In the
  // last case the target bears 180 from a heading of 90, so the shorter way round is to the right.
  const SteerCase cases[] = {
      {"ahead", 0.0f, 0.0f, 100.0f, false, false},
      {"within the dead band", 0.0f, 1.0f, 100.0f, false, false},
      {"ahead right", 0.0f, 50.0f, 50.0f, false, true},
      {"ahead left", 0.0f, -50.0f, 50.0f, true, false},
      {"right across 360", 350.0f, s10, c10, false, true},
      {"left across 0", 10.0f, -s10, c10, true, false},
      {"sharp", 0.0f, 100.0f, 10.0f, false, true},
      {"behind", 90.0f, 0.0f, -100.0f, false, true},
  };
  for (const SteerCase& c : cases) {
    Autopilot pilot({Waypoint{c.targetX, c.targetZ}}, 0.0f, -10.0f);
    const Controls controls = pilot.Step(At(0.0f, 0.0f, c.heading, 0.5));
    EXPECT_EQ(controls.left, c.left) << c.name;
    EXPECT_EQ(controls.right, c.right) << c.name;
  }
}

TEST(BotAutopilot, KeepsOnlyALittleWayOnInASharpTurn) {
  // The target bears 90. Facing it, the pilot accelerates at 0.5; facing 0 it must coast at 0.5
  // but accelerate at 0.1, or it would be too slow to come round.
  const std::vector<Waypoint> east = {{100.0f, 0.0f}};
  EXPECT_TRUE(Autopilot(east, -10.0f, 0.0f).Step(At(0.0f, 0.0f, 90.0f, 0.5)).accelerate);
  EXPECT_FALSE(Autopilot(east, -10.0f, 0.0f).Step(At(0.0f, 0.0f, 0.0f, 0.5)).accelerate);
  EXPECT_TRUE(Autopilot(east, -10.0f, 0.0f).Step(At(0.0f, 0.0f, 0.0f, 0.1)).accelerate);
}

TEST(BotAutopilot, BrakesBeforeASharpCornerNotOnTheStraight) {
  // A right-angled corner at z 200. At the same speed the pilot still accelerates 180 before it
  // and must let go 20 before it.
  const std::vector<Waypoint> route = {{0.0f, 200.0f}, {-200.0f, 200.0f}};
  Autopilot far(route, 0.0f, 0.0f);
  EXPECT_TRUE(far.Step(At(0.0f, 20.0f, 0.0f, 1.4)).accelerate);
  Autopilot near(route, 0.0f, 0.0f);
  EXPECT_FALSE(near.Step(At(0.0f, 180.0f, 0.0f, 1.4)).accelerate);
}

TEST(BotAutopilot, BrakesForABendDrawnInSmallSteps) {
  // A quarter circle of radius 25 in 5-degree steps after a straight.
  std::vector<Waypoint> route = {{0.0f, 100.0f}};
  // The circle's centre is (-25, 100), so the steps run from (0, 100) round to (-25, 125). No
  // single point turns by more than about 5 degrees, so a pilot judging points one at a time would
  // miss the bend.
  for (int step = 1; step <= 18; ++step) {
    const float angle = step * 5.0f * 3.14159265f / 180.0f;
    route.push_back({-25.0f + 25.0f * std::cos(angle), 100.0f + 25.0f * std::sin(angle)});
  }
  Autopilot pilot(route, 0.0f, 0.0f);
  EXPECT_FALSE(pilot.Step(At(0.0f, 75.0f, 0.0f, 1.4)).accelerate);
  Autopilot calm(route, 0.0f, 0.0f);
  // From the same place 25 before the bend, 0.4 is slow enough to keep accelerating.
  EXPECT_TRUE(calm.Step(At(0.0f, 75.0f, 0.0f, 0.4)).accelerate);
}

TEST(BotAutopilot, AdvancesWhenReachedOrPassedAndJumpsAtJumpPoints) {
  // The third value marks a jump point. At z 40 the ball is 10 short and nothing happens; at z 47
  // it is about 3 away, which counts as reached, so the pilot jumps and moves on to the next point
  // in the same Step.
  Autopilot pilot({{0.0f, 50.0f, true}, {0.0f, 100.0f}, {0.0f, 150.0f}}, 0.0f, 0.0f);
  EXPECT_FALSE(pilot.Step(At(0.0f, 40.0f, 0.0f)).jump);
  EXPECT_EQ(pilot.NextWaypoint(), 0u);
  EXPECT_TRUE(pilot.Step(At(0.5f, 47.0f, 0.0f)).jump);
  EXPECT_EQ(pilot.NextWaypoint(), 1u);
  PlayerView inTheAir = At(0.0f, 49.0f, 0.0f);
  inTheAir.airborne = true;
  EXPECT_FALSE(pilot.Step(inTheAir).jump);  // one jump, not a held key
  // Carried past the next point well off to the side: it still counts.
  pilot.Step(At(30.0f, 101.0f, 0.0f));
  // The ball is 30 to the side of the point at z 100 but 1 beyond it, so passing counts as well as
  // touching.
  EXPECT_EQ(pilot.NextWaypoint(), 2u);
}

TEST(BotAutopilot, StuckFirstJumpsThenBacksOffThenGivesThePointUp) {
  bot::AutopilotSettings settings;
  // A short limit keeps the test to a few frames; the ball below stands still at speed 0.
  settings.stuckFrames = 10;
  Autopilot pilot({{0.0f, 100.0f}, {0.0f, 200.0f}}, 0.0f, 0.0f, settings);
  const PlayerView wedged = At(0.0f, 50.0f, 0.0f, 0.0);
  bool jumped = false;
  // Step stands on the left of the || so that it runs in all 11 frames; the other way round it
  // would stop being called after the first jump.
  for (int frame = 0; frame < 11; ++frame) jumped = pilot.Step(wedged).jump || jumped;
  EXPECT_TRUE(jumped);
  EXPECT_EQ(pilot.Recoveries(), 1);

  bool turnedAbout = false;
  for (int frame = 0; frame < 10; ++frame) turnedAbout = pilot.Step(wedged).turnAbout || turnedAbout;
  EXPECT_TRUE(turnedAbout);
  EXPECT_EQ(pilot.Recoveries(), 2);

  // Ends as soon as the pilot drops the first point; the limit of 60 frames keeps a pilot that
  // never does from looping for ever.
  for (int frame = 0; frame < 60 && pilot.NextWaypoint() == 0; ++frame) pilot.Step(wedged);
  EXPECT_EQ(pilot.NextWaypoint(), 1u);
}

// A knife hangs 9 above the performer's middle: the ball takes off so that it
// has risen that far when it gets there, sooner at speed, later on wings,
// never on the heavy ball.
TEST(BotAutopilot, TakesOffForAKnifeSoAsToMeetItInTheAir) {
  struct Case {
    const char* name;
    BallKind kind;
    double speed;
    float distance;
    bool jump;
  };
  // The jump is due once distance / speed is within the frames needed to rise 9. Normal needs 12:
  // 20 / 1.5 is 13.3, too early; 17.5 / 1.5 is 11.7, jump; 17.5 / 1.0 is 17.5, too early. Winged
  // needs 8: 11.7 is too early and 11.5 / 1.5, or 7.7, is right.
  const Case cases[] = {
      {"normal, far", BallKind::Normal, 1.5, 20.0f, false},
      {"normal, 12 frames out", BallKind::Normal, 1.5, 17.5f, true},
      {"slower, same distance", BallKind::Normal, 1.0, 17.5f, false},
      {"winged, normal's take-off", BallKind::Winged, 1.5, 17.5f, false},
      {"winged, 8 frames out", BallKind::Winged, 1.5, 11.5f, true},
      {"heavy, right there", BallKind::Heavy, 1.5, 5.0f, false},
  };
  EXPECT_EQ(bot::FramesToRise(BallKind::Normal, 9.0f), 12);
  EXPECT_EQ(bot::FramesToRise(BallKind::Winged, 9.0f), 8);
  for (const Case& c : cases) {
    Waypoint knife{0.0f, 100.0f};
    knife.pickup = true;
    knife.knife = true;
    Autopilot pilot({knife, {0.0f, 200.0f}}, 0.0f, 0.0f);
    PlayerView view = At(0.0f, 100.0f - c.distance, 0.0f, c.speed);
    view.ballKind = c.kind;
    EXPECT_EQ(pilot.Step(view).jump, c.jump) << c.name;
    EXPECT_EQ(pilot.NextWaypoint(), 0u) << c.name;  // it still rides on to the knife
  }
}
