/*
 * Draws the player through PlayerFrame and checks the recorded mesh calls by passing local points
 * through their world matrices. Calls are told apart by index: 0 is the ball, 1 the body, 2 and 3
 * the arms, 4 and 5 the legs, and 6 and 7 the wings of the winged ball. PlayerFrame also advances
 * the limb, wing and squash animation, so a Draw moves that state on by one frame. Tests that need
 * a known angle set it in extras first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "flow/player_scene.h"
#include "tests/support/frame_parts.h"
#include "tests/support/player_fixture.h"

namespace {

struct PlayerDrawTest : ::testing::Test {
  void SetUp() override {
    GraphicsDevice& device = rig.game.Graphics();
    for (MeshModel& model : player.ballMesh) model = DrawableModel(device);
    for (MeshModel& model : player.riderMesh) model = DrawableModel(device);
    for (MeshModel& model : player.wingMesh) model = DrawableModel(device);
  }
  // Runs one real frame and drops calls that are not mesh subsets, so that indices into the result
  // count meshes alone.
  std::vector<DrawCall> Draw() {
    rig.headless.graphics.ClearCalls();
    PlayerFrame(rig.game);
    std::vector<DrawCall> meshes;
    for (const DrawCall& call : rig.headless.graphics.calls) {
      if (call.kind == DrawCall::Kind::MeshSubset) meshes.push_back(call);
    }
    return meshes;
  }
  // player and extras are references into rig, and members are initialised in declaration order,
  // so rig has to stay first.
  PlayerRig rig;
  Player& player = rig.player;
  PlayerExtras& extras = rig.game.playerExtras;
};

Vec3 At(const DrawCall& call, const Vec3& local) { return Vec3TransformCoord(local, call.world); }

void ExpectPoint(const Vec3& actual, const Vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(PlayerDrawTest, BallThenBodyThenFourLimbsThenWingsOnlyOnTheWingedBall) {
  for (BallKind kind : {BallKind::Normal, BallKind::Winged, BallKind::Heavy, BallKind::Fast}) {
    player.ballKind = kind;
    const std::vector<DrawCall> calls = Draw();
    std::vector<MeshId> expected = {player.ballMesh[IndexOf(kind)].mesh, player.riderMesh[0].mesh};
    expected.insert(expected.end(), 4, player.riderMesh[1].mesh);
    if (kind == BallKind::Winged) {
      expected.push_back(player.wingMesh[0].mesh);
      expected.push_back(player.wingMesh[1].mesh);
    }
    std::vector<MeshId> drawn;
    for (const DrawCall& call : calls) drawn.push_back(call.mesh);
    EXPECT_EQ(drawn, expected) << kind;
    ASSERT_FALSE(calls.empty());
    EXPECT_TRUE(calls[0].states.lighting);
    EXPECT_EQ(calls[0].texture, kNoTexture);
  }
}

TEST_F(PlayerDrawTest, BallIsTurnedToTheHeadingAndPlaced) {
  player.position = {1.0f, 2.0f, 3.0f};
  player.heading = 90.0f;
  const std::vector<DrawCall> calls = Draw();
  ExpectPoint(At(calls[0], {0.0f, 0.0f, 0.0f}), {1.0f, 2.0f, 3.0f});
  // A heading of 90 turns local +z to world +x, so the point one ahead of (1, 2, 3) lands on (2,
  // 2, 3).
  ExpectPoint(At(calls[0], {0.0f, 0.0f, 1.0f}), {2.0f, 2.0f, 3.0f});
  // The ball rolls about its own x axis before it is turned.
  player.spinMatrix = MatrixRotationX(90.0f * kDegreesToRadians);
  const std::vector<DrawCall> rolled = Draw();
  // The roll takes local +y to +z, then the heading takes +z to +x. In the other order the turn
  // would leave +y alone and the roll would end at (1, 2, 4).
  ExpectPoint(At(rolled[0], {0.0f, 1.0f, 0.0f}), {2.0f, 2.0f, 3.0f});
}

TEST_F(PlayerDrawTest, PerformerStandsOneAboveTheRiderPointWithArmsUpAndLegsDown) {
  player.position = {0.0f, 1.0f, 0.0f};
  player.riderPosition = {5.0f, 1.0f, 0.0f};
  extras.armAngle = 45.0f;
  extras.legAngle = 10.0f;
  const std::vector<DrawCall> calls = Draw();
  ASSERT_EQ(calls.size(), 6u);
  ExpectPoint(At(calls[1], {}), {5.0f, 2.0f, 0.0f});
  // Sine and cosine of 45 degrees: an arm's tip lies s outward and s up from a shoulder 2.5 above
  // the rider point. The 1e-4 tolerance has no room for a one-degree step, so the arms are drawn
  // at the angle held before this frame's swing.
  const float s = std::sqrt(0.5f);
  ExpectPoint(At(calls[2], {0.0f, 1.0f, 0.0f}), {5.0f - 0.1f - s, 3.5f + s, 0.0f});
  ExpectPoint(At(calls[3], {0.0f, 1.0f, 0.0f}), {5.0f + 0.1f + s, 3.5f + s, 0.0f});
  const Vec3 leftFoot = At(calls[4], {0.0f, 1.0f, 0.0f});
  const Vec3 rightFoot = At(calls[5], {0.0f, 1.0f, 0.0f});
  ExpectPoint(At(calls[4], {}), {5.0f - 0.15f, 2.7f, 0.0f});
  ExpectPoint(At(calls[5], {}), {5.0f + 0.15f, 2.7f, 0.0f});
  // Near 10 degrees a leg of length 1 reaches about 0.98 below its hip at 2.7 and about 0.17
  // forward or back.
  EXPECT_LT(leftFoot.y, 2.7f - 0.9f);
  EXPECT_NEAR(leftFoot.z, -rightFoot.z, 1e-5f);
  EXPECT_GT(std::fabs(leftFoot.z), 0.1f) << "the legs swing opposite ways";
}

TEST_F(PlayerDrawTest, ArmsAndLegsSwingWithinTheirBoundsAtRateTiedToSpeed) {
  const struct {
    double speed;
    float armStep;
    float legStep;
  } cases[] = {{0.0, 1.0f, 1.0f}, {1.5, 8.5f, 4.0f}};
  // The steps fit 1 + 5 * speed for the arms and 1 + 2 * speed for the legs, which at 1.5 gives
  // 8.5 and 4.
  for (const auto& c : cases) {
    player.speed = c.speed;
    extras.armAngle = 45.0f;
    extras.legAngle = 0.0f;
    float armLow = 1000.0f, armHigh = -1000.0f, legLow = 1000.0f, legHigh = -1000.0f;
    for (int frame = 0; frame < 300; ++frame) {
      const float arm = extras.armAngle;
      const float leg = extras.legAngle;
      PlayerFrame(rig.game);
      // A full step is expected even on the frame that turns, so an angle past its bound must not
      // be clamped. An arm climbing from 45 by 8.5 goes through 87.5 to 96, still under 90 + 8.5.
      EXPECT_NEAR(std::fabs(extras.armAngle - arm), c.armStep, 1e-3f);
      EXPECT_NEAR(std::fabs(extras.legAngle - leg), c.legStep, 1e-3f);
      armLow = std::min(armLow, extras.armAngle);
      armHigh = std::max(armHigh, extras.armAngle);
      legLow = std::min(legLow, extras.legAngle);
      legHigh = std::max(legHigh, extras.legAngle);
    }
    // The bounds turn the swing; a big step may overshoot by less than one step.
    EXPECT_GT(armLow, 45.0f - c.armStep - 1e-3f);
    EXPECT_LT(armHigh, 90.0f + c.armStep + 1e-3f);
    // The swing must also reach both bounds; a limb that hardly moved would pass the overshoot
    // checks alone.
    EXPECT_LE(armLow, 45.0f + 1e-3f);
    EXPECT_GE(armHigh, 90.0f - 1e-3f);
    EXPECT_GT(legLow, -20.0f - c.legStep - 1e-3f);
    EXPECT_LT(legHigh, 20.0f + c.legStep + 1e-3f);
    EXPECT_LE(legLow, -20.0f + 1e-3f);
    EXPECT_GE(legHigh, 20.0f - 1e-3f);
  }
}

TEST_F(PlayerDrawTest, BallSquashesOnlyInTheAirAndResumesFromWhereItStopped) {
  player.airborne = true;
  float low = 0.0f, high = 0.0f;
  for (int frame = 0; frame < 60; ++frame) {
    const double before = extras.squash;
    const std::vector<DrawCall> calls = Draw();
    EXPECT_NEAR(std::fabs(extras.squash - before), 0.05f, 1e-5f);
    const float squash = static_cast<float>(extras.squash);
    // The ball widens by as much as it flattens, using the value after this frame's step: a squash
    // of 0.05 puts the corner 1.05 across and 0.95 up.
    ExpectPoint(At(calls[0], {1.0f, 1.0f, 0.0f}),
                {player.position.x + 1.0f + squash, player.position.y + 1.0f - squash,
                 player.position.z});
    // Sixty frames cover both extremes: 11 steps reach the first and 22 more the opposite one, at
    // frame 33.
    low = std::min(low, squash);
    high = std::max(high, squash);
  }
  // It turns on the first step past half, the same on both sides: 11 steps to 0.55.
  EXPECT_NEAR(high, 0.55f, 1e-5f);
  EXPECT_NEAR(low, -0.55f, 1e-5f);

  player.airborne = false;
  const double kept = extras.squash;
  const std::vector<DrawCall> calls = Draw();
  ExpectPoint(At(calls[0], {1.0f, 1.0f, 0.0f}),
              {player.position.x + 1.0f, player.position.y + 1.0f, player.position.z});
  // On the ground the ball is drawn unsquashed, but the stored value stays, so the next jump
  // carries on from it.
  EXPECT_EQ(extras.squash, kept);
}

TEST_F(PlayerDrawTest, WingsHangOnTheBallAndFlapFasterInTheAir) {
  player.ballKind = BallKind::Winged;
  player.position = {0.0f, 1.0f, 0.0f};
  player.riderPosition = {3.0f, 1.0f, 0.0f};
  const std::vector<DrawCall> calls = Draw();
  ASSERT_EQ(calls.size(), 8u);
  // The rider point is at x = 3 and the ball at 0, so wings hung on the rider would land
  // elsewhere.
  ExpectPoint(At(calls[6], {}), {-1.2f, 1.0f, 0.0f});
  ExpectPoint(At(calls[7], {}), {1.2f, 1.0f, 0.0f});
  // The left wing shows the angle before the flap, the right one after it.
  const Vec3 leftTip = At(calls[6], {0.0f, 1.0f, 0.0f}) - At(calls[6], {});
  // Taking away the wing's own origin leaves its rotation, so the tip's x is the sine of the wing
  // angle: 0 on the left, one degree on the right.
  const Vec3 rightTip = At(calls[7], {0.0f, 1.0f, 0.0f}) - At(calls[7], {});
  EXPECT_NEAR(leftTip.x, 0.0f, 1e-5f);
  EXPECT_NEAR(rightTip.x, std::sin(1.0f * kDegreesToRadians), 1e-4f);

  const struct {
    bool airborne;
    float step;
    float bound;
  } cases[] = {{false, 1.0f, 15.0f}, {true, 5.0f, 30.0f}};
  for (const auto& c : cases) {
    player.airborne = c.airborne;
    extras.wingAngle = 0.0f;
    extras.wingDown = false;
    float high = 0.0f;
    for (int frame = 0; frame < 200; ++frame) {
      const float before = extras.wingAngle;
      PlayerFrame(rig.game);
      EXPECT_NEAR(std::fabs(extras.wingAngle - before), c.step, 1e-3f);
      EXPECT_LE(std::fabs(extras.wingAngle), c.bound + c.step + 1e-3f);
      high = std::max(high, extras.wingAngle);
    }
    // The wing turns on the first step beyond its bound, so the peak is strictly above it: 16 for
    // 15 in steps of 1, 35 for 30 in steps of 5.
    EXPECT_GT(high, c.bound);
  }
  // In the air the wings spread with the squash.
  const double squash = extras.squash;
  const std::vector<DrawCall> inAir = Draw();
  // The last case left the player airborne, so this Draw steps the squash again, and the wing
  // offset uses the value after that step.
  EXPECT_NEAR(At(inAir[6], {}).x, -1.2 - extras.squash, 1e-4);
  EXPECT_NE(extras.squash, squash);
}

TEST_F(PlayerDrawTest, HistoryKeepsTheLastFivePlacementsNewestFirst) {
  for (int frame = 1; frame <= 7; ++frame) {
    player.position = {0.0f, 1.0f, static_cast<float>(frame)};
    player.heading = 10.0f * frame;
    PlayerFrame(rig.game);
    PushPlayerHistory(rig.game);
  }
  // Seven frames go into five slots, so slot 0 holds frame 7 and slot 4 holds frame 3.
  for (int i = 0; i < 5; ++i) {
    const float frame = static_cast<float>(7 - i);
    ExpectPoint(Vec3TransformCoord({}, extras.placementHistory[i]), {0.0f, 1.0f, frame});
    const Vec3 ahead = Vec3TransformCoord({0.0f, 0.0f, 1.0f}, extras.headingHistory[i]);
    EXPECT_NEAR(ahead.x, std::sin(10.0f * frame * kDegreesToRadians), 1e-4f) << i;
    // The placement turns to the heading before it moves.
    const Vec3 placedAhead = Vec3TransformCoord({0.0f, 0.0f, 1.0f}, extras.placementHistory[i]);
    // With x at 0, turning before moving gives sin 70 = 0.94 for frame 7. Moving first would swing
    // the z offset round too, giving 8 * 0.94 = 7.52.
    EXPECT_NEAR(placedAhead.x, ahead.x, 1e-4f);
  }
}

}  // namespace
