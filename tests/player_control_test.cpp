/*
 * Drives the player through held keys and checks speed, heading, jumping, idle rocking and shadow
 * size. A rig holds the game, the keys and the player; tests set the player's state, hold keys and
 * advance frame by frame. Some call ControlUpdate alone to see its effect by itself, others use
 * the rig's Step for a whole frame. Keys stay held until released, so a new press needs a release
 * and a frame in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "player/player_control.h"
#include "tests/support/player_fixture.h"
#include "tests/support/frame_parts.h"

namespace {

// The ball starts on a flat floor at height 0 with its position 1 above it, which is the height
// the tests expect at rest. The rider starts at the same point.
struct ControlTest : ::testing::Test {
  void SetUp() override {
    rig.SetCollision(FixtureMesh().Floor(0.0f).Build());
    rig.player.position = {0.0f, 1.0f, -300.0f};
    rig.player.riderPosition = rig.player.position;
  }
  PlayerRig rig;
  // Refers into rig, so it must be declared after it: members are initialised in order of
  // declaration.
  Player& player = rig.player;
};

// The speed changes by 1.5 / 75 = 0.02 a frame. Each loop runs 74 frames, so the Step after it is
// the 75th. The exact comparisons need the speed to land on its limits, since repeated sums of
// 0.02 may carry rounding errors.
TEST_F(ControlTest, HoldingZReachesTopSpeedIn75FramesAndReleasingStopsIn75) {
  rig.Hold(Key::Z);
  for (int frame = 1; frame < 75; ++frame) rig.Step();
  EXPECT_LT(player.speed, 1.5);
  rig.Step();
  EXPECT_EQ(player.speed, 1.5);

  rig.Hold(Key::Z, false);
  for (int frame = 1; frame < 75; ++frame) rig.Step();
  EXPECT_GT(player.speed, 0.0);
  rig.Step();
  EXPECT_EQ(player.speed, 0.0);
  // At rest the ball rocks along its heading.
  const float z = player.position.z;
  rig.Step();
  EXPECT_NE(player.position.z, z);
  EXPECT_EQ(player.speed, 0.0);
}

TEST_F(ControlTest, SteeringKeys) {
  struct Case {
    std::initializer_list<Key> keys;
    float heading;
  };
  // One update turns the heading by 2.5 degrees, and Left wins when both keys are held.
  const Case cases[] = {
      {{Key::Left}, 87.5f}, {{Key::Right}, 92.5f}, {{Key::Left, Key::Right}, 87.5f}, {{}, 90.0f}};
  for (const Case& c : cases) {
    // A fresh rig for each case, so that no held key or turned heading carries over.
    PlayerRig fresh;
    fresh.player.heading = 90.0f;
    for (Key key : c.keys) fresh.Hold(key);
    ControlUpdate(fresh.game);
    EXPECT_FLOAT_EQ(fresh.player.heading, c.heading);
  }
}

TEST_F(ControlTest, NoKeyIsReadWhileHopping) {
  player.hopping = true;
  player.hopDistance = 2.0f;
  player.riderPosition = {player.position.x - 1.0f, player.position.y, player.position.z};
  player.speed = 1.0;
  player.heading = 90.0f;
  for (Key key : {Key::Z, Key::Left, Key::Space}) rig.Hold(key);
  ControlUpdate(rig.game);
  // Z is held, yet the speed drops by the usual 0.02, as if it were released.
  EXPECT_DOUBLE_EQ(player.speed, 0.98);
  EXPECT_FLOAT_EQ(player.heading, 90.0f);
  EXPECT_FALSE(player.airborne);
  EXPECT_FALSE(rig.game.playerExtras.jumpInProgress);
}

TEST_F(ControlTest, HeavyBallNeverLeavesTheGround) {
  player.ballKind = BallKind::Heavy;
  rig.Hold(Key::Space);
  ControlUpdate(rig.game);
  // The key is taken all the same, until the ground clears it again.
  EXPECT_TRUE(rig.game.playerExtras.jumpInProgress);
  EXPECT_FALSE(player.airborne);
  for (int frame = 0; frame < 30; ++frame) {
    rig.Step();
    EXPECT_FLOAT_EQ(player.position.y, 1.0f);
    EXPECT_FALSE(player.airborne);
    // Space is still held here, but the flag is down again after every whole frame.
    EXPECT_FALSE(rig.game.playerExtras.jumpInProgress);
  }
}

// Ten frames with Down held turn the ball once, by 180 degrees. The heading is not wrapped, so a
// second press gives 360 and not 0.
TEST_F(ControlTest, TurnAboutOncePerPressAndOnlyAtRestOnTheGround) {
  rig.Hold(Key::Down);
  for (int frame = 0; frame < 10; ++frame) rig.Step();
  EXPECT_FLOAT_EQ(player.heading, 180.0f);
  rig.Hold(Key::Down, false);
  rig.Step();
  rig.Hold(Key::Down);
  rig.Step();
  EXPECT_FLOAT_EQ(player.heading, 360.0f);

  // Moving: nothing until the ball has stopped, with Down still held.
  player.heading = 0.0f;
  player.speed = 0.1;
  rig.Hold(Key::Down, false);
  rig.Step();
  rig.Hold(Key::Down);
  // The heading is checked before each Step, because the frame that brings the speed to zero also
  // makes the turn. The limit of 20 ends the loop if the ball never stops.
  for (int frame = 0; frame < 20 && player.speed != 0.0; ++frame) {
    EXPECT_FLOAT_EQ(player.heading, 0.0f);
    rig.Step();
  }
  EXPECT_EQ(player.speed, 0.0);
  EXPECT_FLOAT_EQ(player.heading, 180.0f);

  // In the air: nothing.
  rig.Hold(Key::Down, false);
  // A frame with Down released makes the next press a new one; otherwise the missing turn could be
  // due to the key still being held.
  rig.Step();
  player.airborne = true;
  rig.Hold(Key::Down);
  ControlUpdate(rig.game);
  EXPECT_FLOAT_EQ(player.heading, 180.0f);
}

TEST_F(ControlTest, DownIsNotReadInResult) {
  rig.game.flow.gameState = GameState::Result;
  rig.Hold(Key::Down);
  rig.Hold(Key::Z);
  for (int frame = 0; frame < 3; ++frame) rig.Step();
  EXPECT_FLOAT_EQ(player.heading, 0.0f);
  // The ball is still driven behind the result screen.
  EXPECT_GT(player.speed, 0.0);
}

// At 0.02 a frame, 0.75 takes 37.5 frames, so the 38th has only half a step left and must stop at
// zero instead of passing it. Holding Z does not change the count.
TEST_F(ControlTest, ReboundComesBackToExactlyZeroWithOrWithoutZ) {
  for (bool z : {false, true}) {
    PlayerRig fresh;
    fresh.player.speed = -0.75;
    fresh.player.rebounding = true;
    fresh.player.spinAngle = 100.0f;
    fresh.Hold(Key::Z, z);
    int frames = 0;
    while (fresh.player.speed != 0.0 && frames < 100) {
      ControlUpdate(fresh.game);
      ++frames;
      if (frames == 1) {
        EXPECT_LT(fresh.player.spinAngle, 100.0f) << "rolls backward";
      }
    }
    EXPECT_EQ(frames, 38) << "Z held: " << z;
    EXPECT_FALSE(fresh.player.rebounding);
  }
}

TEST_F(ControlTest, TitleReadsNoKeysAndHasNoGravity) {
  rig.game.flow.gameState = GameState::Title;
  for (Key key : {Key::Z, Key::Space, Key::Left}) rig.Hold(key);
  for (int frame = 0; frame < 5; ++frame) ControlUpdate(rig.game);
  EXPECT_EQ(player.speed, 0.0);
  EXPECT_FLOAT_EQ(player.heading, 0.0f);
  EXPECT_FLOAT_EQ(player.position.y, 1.0f);
  EXPECT_FALSE(player.airborne);
}

TEST_F(ControlTest, AtRestTheBallRocksBetweenPlusAndMinusEightHundredths) {
  // Up 8 frames to 0.08, down 16 to -0.08, up 16 again: a 32-frame rock.
  rig.game.flow.gameState = GameState::Title;
  // The sway moves by 0.01 a frame, and the back flag has already flipped on the frame that
  // reaches an extreme: true at 8, false at 24.
  const struct {
    int frame;
    double sway;
    bool back;
  } marks[] = {{8, 0.08, true}, {16, 0.0, true}, {24, -0.08, false}, {40, 0.08, true}, {56, -0.08, false}};
  double low = 0.0;
  double high = 0.0;
  int frame = 0;
  for (const auto& mark : marks) {
    while (frame < mark.frame) {
      ControlUpdate(rig.game);
      ++frame;
      // Followed on every frame, so that an overshoot between two marks is caught as well.
      low = std::min(low, static_cast<double>(player.idleSway));
      high = std::max(high, static_cast<double>(player.idleSway));
    }
    EXPECT_NEAR(player.idleSway, mark.sway, 1e-9) << frame;
    EXPECT_EQ(player.idleSwayBack, mark.back) << frame;
  }
  EXPECT_NEAR(high, 0.08, 1e-9);
  EXPECT_NEAR(low, -0.08, 1e-9);
}

// The scale is 1 less a tenth of the ground distance, but at least 0.2: 3 gives 0.7, 8 just
// reaches the limit, and 30 would otherwise be negative.
TEST_F(ControlTest, ShadowShrinksWithHeightDownToAFifth) {
  const struct {
    float groundDistance;
    float scale;
  } cases[] = {{0.0f, 1.0f}, {3.0f, 0.7f}, {8.0f, 0.2f}, {30.0f, 0.2f}};
  for (const auto& c : cases) {
    player.groundDistance = c.groundDistance;
    ControlUpdate(rig.game);
    EXPECT_FLOAT_EQ(player.shadowScale, c.scale) << c.groundDistance;
  }
}

}  // namespace
