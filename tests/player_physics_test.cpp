/*
 * Checks how the player physics moves ball and performer over ground, against walls, through
 * pick-ups and ball stands, and after a fall below the course. A test builds a PlayerRig, usually
 * gives it a small mesh or item layout, places ball and performer together, and reads the outcome
 * back from the rig's player and game. Where a single pass is enough it calls UpdatePlayerPhysics
 * directly; held keys and motion over several frames go through rig.Step. The fixture classes keep
 * one rig for a whole test, so loops over cases must reset by hand whatever the case before left
 * behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "flow/run_world.h"
#include "player/player_physics.h"
#include "player/player_setup.h"
#include "tests/support/player_fixture.h"

namespace {

// The performer's position is stored apart from the ball's. Moving only the ball would leave a gap
// between them, which is the state a hop starts from.
void PlaceBall(Player& player, const Vec3& position) {
  player.position = position;
  player.riderPosition = position;
}

// -------- Ground --------

TEST(PlayerGround, BallRestsOneAboveFlatGroundAndHoversUpToOneAndAHalf) {
  // A ball below 1.0 is pushed up to it, but one between 1.0 and 1.5 is neither pulled down nor
  // counted as airborne. So 0.6 ends at 1.0, while 1.2 and 1.5 stay where they began.
  const struct {
    float start;
    float settled;
  } cases[] = {{0.6f, 1.0f}, {1.0f, 1.0f}, {1.2f, 1.2f}, {1.5f, 1.5f}};
  for (const auto& c : cases) {
    PlayerRig rig;
    rig.SetCollision(FixtureMesh().Floor(0.0f).Build());
    PlaceBall(rig.player, {0.0f, c.start, 0.0f});
    for (int frame = 0; frame < 40; ++frame) rig.Step();
    EXPECT_NEAR(rig.player.position.y, c.settled, 1e-4f) << c.start;
    EXPECT_FALSE(rig.player.airborne);
    EXPECT_EQ(rig.player.verticalSpeed, 0.0f);
  }
}

TEST(PlayerGround, RayMissKeepsTheLastGroundDistance) {
  PlayerRig rig;
  rig.SetCollision(FixtureMesh().Floor(0.0f, 10.0f).Build());
  // The first update hits the floor 4 below the ball, which is more than the resting band allows,
  // so the ball becomes airborne.
  PlaceBall(rig.player, {0.0f, 4.0f, 0.0f});
  UpdatePlayerPhysics(rig.game);
  EXPECT_FLOAT_EQ(rig.player.groundDistance, 4.0f);
  EXPECT_TRUE(rig.player.airborne);
  // At x = 50 the ball is off the small floor and the ray finds nothing. The distance stays 4
  // although the ball is now at height 1, and that kept value must not make the ball airborne
  // again.
  PlaceBall(rig.player, {50.0f, 1.0f, 0.0f});
  rig.player.airborne = false;
  UpdatePlayerPhysics(rig.game);
  EXPECT_FLOAT_EQ(rig.player.groundDistance, 4.0f);
  EXPECT_FALSE(rig.player.airborne);
}

TEST(PlayerGround, JumpHeightsAndLandingUpdates) {
  // The numbers fit a jump that loses 0.04 of speed per update and falls at 1.0 at most. Normal
  // starts at 1.0: 0.04 * (25 * 26 / 2) = 13.0, and 25 updates up, one still and 25 down make 51.
  // Winged starts at 1.4: 0.04 * (35 * 36 / 2) = 25.2. Its fall covers 13.0 in 25 updates, then 12
  // more at full speed, so update 35 + 1 + 25 + 12 = 73 ends 0.2 above the start, inside the
  // resting band.
  const struct {
    BallKind ball;
    float height;
    int landingUpdate;
    float landedAt;
  } cases[] = {{BallKind::Normal, 13.0f, 51, 1.0f}, {BallKind::Winged, 25.2f, 73, 1.2f}};
  for (const auto& c : cases) {
    PlayerRig rig;
    rig.SetCollision(FixtureMesh().Floor(0.0f).Build());
    rig.player.ballKind = c.ball;
    PlaceBall(rig.player, {0.0f, 1.0f, 0.0f});
    for (int frame = 0; frame < 5; ++frame) rig.Step();

    rig.Hold(Key::Space);
    rig.Step();
    // Space is down for a single update, so the landing is not followed by a second jump from a
    // key still held.
    rig.Hold(Key::Space, false);
    ASSERT_TRUE(rig.player.airborne);
    float highest = rig.player.position.y;
    // The step that took the key press already counts as the first update of the jump.
    int update = 1;
    while (rig.player.airborne && update < 200) {
      rig.Step();
      ++update;
      highest = std::max(highest, rig.player.position.y);
    }
    EXPECT_EQ(update, c.landingUpdate) << c.ball;
    EXPECT_NEAR(highest - 1.0f, c.height, 1e-3f) << c.ball;
    EXPECT_NEAR(rig.player.position.y, c.landedAt, 1e-3f) << c.ball;
    EXPECT_FALSE(rig.game.playerExtras.jumpInProgress);
    // For the winged ball this shows that 1.2 is a resting height and not a point passed on the
    // way down to 1.0.
    for (int frame = 0; frame < 20; ++frame) rig.Step();
    EXPECT_NEAR(rig.player.position.y, c.landedAt, 1e-3f) << "stays where it landed";
  }
}

// -------- Stage walls --------

// Rides straight at a wall across z = 20 at top speed until the wall acts.
void RideIntoWall(PlayerRig& rig, double speed) {
  // The loop stops on the first update that changes the speed, so callers see the state right at
  // contact. This works only if holding the key leaves the given speed unchanged, hence the ball's
  // top speed. At 1.5 per update, 40 updates cover 60 units, far more than the 19 to the wall.
  rig.player.speed = speed;
  PlaceBall(rig.player, {0.0f, 1.0f, 0.0f});
  rig.Hold(Key::Z);
  for (int frame = 0; frame < 40 && rig.player.speed == speed; ++frame) rig.Step();
}

TEST(PlayerStageWall, BounceHoldsTheCentreOffTheFace) {
  // The gap depends on the ball: the fast one is held at z = 16, the other two at z = 17. The
  // speed turns round and halves, so 1.8 becomes -0.9.
  const struct {
    BallKind ball;
    double speed;
    float gap;
  } cases[] = {{BallKind::Normal, 1.5, 3.0f}, {BallKind::Winged, 1.5, 3.0f}, {BallKind::Fast, 1.8, 4.0f}};
  for (const auto& c : cases) {
    PlayerRig rig;
    rig.SetCollision(FixtureMesh().Floor(0.0f).WallAcrossZ(20.0f).Build());
    rig.player.ballKind = c.ball;
    RideIntoWall(rig, c.speed);
    EXPECT_NEAR(rig.player.position.z, 20.0f - c.gap, 1e-4f) << c.ball;
    EXPECT_DOUBLE_EQ(rig.player.speed, -0.5 * c.speed);
    EXPECT_TRUE(rig.player.rebounding);
  }
}

TEST(PlayerStageWall, ReboundDriftsBackAndStopsAfter38Updates) {
  PlayerRig rig;
  rig.SetCollision(FixtureMesh().Floor(0.0f).WallAcrossZ(20.0f).Build());
  RideIntoWall(rig, 1.5);
  ASSERT_DOUBLE_EQ(rig.player.speed, -0.75);
  rig.Hold(Key::Z, false);
  int updates = 0;
  // A loss of 0.02 per update takes 0.75 to zero in 37.5 steps, so the 38th ends exactly on zero
  // and clears the rebound flag. The bound of 100 only keeps a ball that never stops from hanging
  // the test.
  while (rig.player.speed != 0.0 && updates < 100) {
    rig.Step();
    ++updates;
  }
  EXPECT_EQ(updates, 38);
  EXPECT_FALSE(rig.player.rebounding);
  EXPECT_LT(rig.player.position.z, 17.0f - 10.0f);
}

TEST(PlayerStageWall, HeavyBallGrindsToAHaltWithoutBouncing) {
  PlayerRig rig;
  rig.SetCollision(FixtureMesh().Floor(0.0f).WallAcrossZ(20.0f).Build());
  rig.player.ballKind = BallKind::Heavy;
  RideIntoWall(rig, 1.5);
  // The update of first contact takes 0.05 off the top speed, while each later one, with the key
  // still held, takes 0.04.
  EXPECT_NEAR(rig.player.speed, 1.45, 1e-9);
  double previous = rig.player.speed;
  for (int frame = 0; frame < 50; ++frame) {
    rig.Step();
    EXPECT_FALSE(rig.player.rebounding);
    EXPECT_NEAR(rig.player.position.z, 17.0f, 1e-4f);
    // The last step is smaller than 0.04 because the speed stops at zero. From 1.45, 36 steps
    // leave 0.01 and the 37th ends at 0, so the exact difference can be checked only above 0.04.
    if (previous > 0.04) {
      EXPECT_NEAR(rig.player.speed, previous - 0.04, 1e-9);
    }
    previous = rig.player.speed;
  }
  EXPECT_EQ(rig.player.speed, 0.0);
}

TEST(PlayerStageWall, HeavyBallSlidesAlongASlantedWall) {
  // The plane x + z = 20, met at 45 degrees.
  const float k = 400.0f;
  PlayerRig rig;
  // Each corner satisfies x + z = 20, for example -400 + 420. The quad reaches 400 to either side
  // so that the sliding ball cannot run off its end.
  rig.SetCollision(FixtureMesh()
                       .Floor(0.0f)
                       .Quad({-k, -k, 20.0f + k}, {-k, k, 20.0f + k}, {k, k, 20.0f - k},
                             {k, -k, 20.0f - k})
                       .Build());
  rig.player.ballKind = BallKind::Heavy;
  rig.player.speed = 1.0;
  PlaceBall(rig.player, {0.0f, 1.0f, 10.0f});
  rig.Hold(Key::Z);
  float x = 0.0f;
  for (int frame = 0; frame < 20; ++frame) rig.Step();
  // Perpendicular distance from the ball's centre to the plane. It starts at 10 / 1.414, about
  // 7.07, and must settle at 3, the same gap a head-on wall gives.
  const auto planeDistance = [&] {
    return (20.0f - rig.player.position.x - rig.player.position.z) / std::sqrt(2.0f);
  };
  EXPECT_NEAR(planeDistance(), 3.0f, 1e-3f);
  // The wall is met while heading along +z, so only its slant can push the ball sideways, towards
  // -x. One more update is enough to show that it still moves while the gap holds.
  x = rig.player.position.x;
  rig.Step();
  EXPECT_LT(rig.player.position.x, x) << "moves along the wall";
  EXPECT_NEAR(planeDistance(), 3.0f, 1e-3f);
  EXPECT_GT(rig.player.speed, 0.0);
}

// -------- Breakable walls --------

struct BreakableWallTest : ::testing::Test {
  // Only wall 1 stands in the way; the others are parked from x = 1000 on, out of reach. The mesh
  // is half a unit thick to each side, so wall 1 has its faces at z = 19.5 and 20.5. Tests also
  // call this between cases to make a broken wall whole again, but it does not touch the player.
  void SetUp() override {
    rig.game.meshes.wallMesh = FixtureMesh().Box({2.0f, 2.0f, 0.5f}).Build();
    for (int i = 0; i < kWallCount; ++i) {
      Wall& wall = rig.game.walls.walls[i];
      wall.position = i == 1 ? Vec3{0.0f, 1.0f, 20.0f} : Vec3{1000.0f + 100.0f * i, 1.0f, 0.0f};
      // The matrix is built from the position, so both must be set together to describe the same
      // place.
      wall.world = MatrixTranslation(wall.position);
      wall.broken = 0;
    }
  }
  Wall& wall() { return rig.game.walls.walls[1]; }
  PlayerRig rig;
};

TEST_F(BreakableWallTest, RaysAheadAndBehindStopEveryBallButTheHeavyOne) {
  // The reach along the heading lies between 2.5 and 3.5, and the ray behind works as the one
  // ahead does. Each hit multiplies the speed by -0.5, so inside the wall 1.0 becomes -0.5 and
  // then 0.25, ending forward again but still flagged as a rebound.
  const struct {
    float z;
    float heading;
    double speed;
    double after;
  } cases[] = {
      {17.0f, 0.0f, 1.0, -0.5},     // face 2.5 ahead
      {16.0f, 0.0f, 1.0, 1.0},      // face 3.5 ahead: not yet
      {22.0f, 0.0f, 1.0, -0.5},     // face 1.5 behind
      {17.0f, 180.0f, 0.4, -0.2},   // backing into it
      {20.0f, 0.0f, 1.0, 0.25},     // inside: both rays turn the speed
  };
  for (const auto& c : cases) {
    SetUp();
    rig.player.heading = c.heading;
    rig.player.speed = c.speed;
    rig.player.rebounding = false;
    PlaceBall(rig.player, {0.0f, 1.0f, c.z});
    UpdatePlayerPhysics(rig.game);
    EXPECT_DOUBLE_EQ(rig.player.speed, c.after) << c.z << " " << c.heading;
    EXPECT_EQ(rig.player.rebounding, c.after != c.speed);
    EXPECT_EQ(wall().broken, 0);
  }
}

// Riding in at a slant (10 degrees off the face) the wall acts as soon as the
// ball touches its face, whatever the distance along the heading.
TEST_F(BreakableWallTest, ASlantingBallMeetsTheWallBeforeItSinksIn) {
  // At 80 degrees the way to the face is gap / cos 80: 0.9 gives about 5.2 and 1.2 about 6.9, both
  // beyond the straight-ahead reach. The line meets the face near x = 0.1 in the first case,
  // inside the wall's width, although the ball starts beside it at x = -5. So the perpendicular
  // distance to the face decides, with the limit between 0.9 and 1.2.
  const struct {
    BallKind kind;
    float gap;  // from the ball's centre to the face at z 19.5
    double after;
    std::int32_t broken;
  } cases[] = {
      {BallKind::Normal, 0.9f, -0.5, 0},  // touching: 5.2 along the heading, bounced
      {BallKind::Normal, 1.2f, 1.0, 0},   // clear of it
      {BallKind::Heavy, 0.9f, 1.0, 1},    // touching: broken
      {BallKind::Heavy, 1.2f, 1.0, 0},
  };
  for (const auto& c : cases) {
    SetUp();
    rig.player.ballKind = c.kind;
    rig.player.heading = 80.0f;
    rig.player.speed = 1.0;
    rig.player.rebounding = false;
    PlaceBall(rig.player, {-5.0f, 1.0f, 19.5f - c.gap});
    UpdatePlayerPhysics(rig.game);
    EXPECT_DOUBLE_EQ(rig.player.speed, c.after) << c.gap;
    EXPECT_EQ(wall().broken, c.broken) << c.gap;
  }
}

TEST_F(BreakableWallTest, HeavyBallBreaksThroughAlongItsHeading) {
  rig.player.ballKind = BallKind::Heavy;
  rig.player.speed = 1.0;
  PlaceBall(rig.player, {0.0f, 1.0f, 10.0f});
  rig.Hold(Key::Z);
  for (int frame = 0; frame < 20; ++frame) rig.Step();
  // Twenty updates at speed 1 lead from z = 10 to about 30, so passing 25 means the wall took
  // nothing noticeable off the speed.
  EXPECT_GT(rig.player.position.z, 25.0f);
  EXPECT_EQ(wall().broken, 1);
  EXPECT_FALSE(rig.player.rebounding);
  // The wall keeps the heading matrix of the ball that broke it. The heading does not change
  // during this ride, so the player's matrix at the end is still the one to compare with.
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      EXPECT_FLOAT_EQ(wall().burstRotation.m[r][c], rig.player.headingMatrix.m[r][c]);
    }
  }
  for (int i = 0; i < kWallCount; ++i) EXPECT_EQ(rig.game.walls.walls[i].broken, i == 1 ? 1 : 0);
}

TEST_F(BreakableWallTest, BrokenWallStopsNothing) {
  wall().broken = 1;
  rig.player.speed = 1.0;
  PlaceBall(rig.player, {0.0f, 1.0f, 10.0f});
  rig.Hold(Key::Z);
  for (int frame = 0; frame < 20; ++frame) rig.Step();
  EXPECT_GT(rig.player.position.z, 25.0f);
  EXPECT_FALSE(rig.player.rebounding);
}

TEST_F(BreakableWallTest, BounceSetsTheBallBackToWhereControlLeftIt) {
  rig.SetCollision(FixtureMesh().Floor(0.0f).Build());
  rig.player.speed = 1.0;
  // Height 0.5 is below the resting height of 1.0, so on open ground this update would lift the
  // ball, while the wall face 2.5 ahead makes it bounce.
  PlaceBall(rig.player, {0.0f, 0.5f, 17.0f});
  UpdatePlayerPhysics(rig.game);
  // The ground push is dropped for this frame.
  EXPECT_FLOAT_EQ(rig.player.position.y, 0.5f);
  EXPECT_FLOAT_EQ(rig.player.position.z, 17.0f);
}

// -------- Pick-ups --------

TEST(PlayerPickups, TakenWithinReachAndCountedOnlyWhileTheRaceRuns) {
  for (RacePhase phase : {RacePhase::BeforeStart, RacePhase::Running, RacePhase::Stopped}) {
    PlayerRig rig;
    rig.game.clock.racePhase = phase;
    ItemSet& items = rig.game.items;
    // Reach is measured from the performer's middle and not from the ball: the item at 2.7 is
    // taken, the one at 2.9 is not.
    PlaceBall(rig.player, {0.0f, 1.0f, 0.0f});  // performer's middle at (0, 2, 0)
    const auto place = [](Item& item, const Vec3& at) {
      item.position = at;
      item.radius = 1.8f;
      item.state = ItemState::Present;
    };
    place(items.miniBalls[3], {2.7f, 2.0f, 0.0f});
    place(items.miniBalls[4], {0.0f, 2.0f, 2.9f});  // just out of reach
    place(items.miniBalls[98], {0.0f, 0.0f, 0.0f});
    place(items.pins[0], {0.0f, 4.0f, 0.0f});
    place(items.knives[6], {-1.0f, 2.0f, -1.0f});
    // An exact copy of an item within reach, differing only in being absent, so its state alone
    // keeps it from being taken.
    items.miniBalls[5] = items.miniBalls[3];
    items.miniBalls[5].state = ItemState::Absent;
    UpdatePlayerPhysics(rig.game);

    EXPECT_EQ(items.miniBalls[3].state, ItemState::Taken);
    EXPECT_EQ(items.miniBalls[98].state, ItemState::Taken);
    EXPECT_EQ(items.miniBalls[4].state, ItemState::Present);
    EXPECT_EQ(items.miniBalls[5].state, ItemState::Absent);
    EXPECT_EQ(items.pins[0].state, ItemState::Taken);
    EXPECT_EQ(items.knives[6].state, ItemState::Taken);
    // Items vanish in every phase, but the totals move only while the race runs. Two mini balls
    // are in reach against one pin and one knife.
    const int counted = phase == RacePhase::Running ? 1 : 0;
    EXPECT_EQ(items.miniBallsTaken, 2 * counted) << phase;
    EXPECT_EQ(items.pinsTaken, counted);
    EXPECT_EQ(items.knivesTaken, counted);

    UpdatePlayerPhysics(rig.game);
    EXPECT_EQ(items.miniBallsTaken, 2 * counted) << "a taken item counts once";
  }
}

// -------- Ball stands --------

struct BallStandTest : ::testing::Test {
  void SetUp() override {
    PlaceBall(rig.player, {0.0f, 1.0f, 0.0f});
    rig.player.ballKind = BallKind::Normal;
  }
  // Returns the slot itself, so a test can read afterwards which kind the exchange left on the
  // stand.
  Item& Stand(int i, BallKind kind, const Vec3& at, ItemState state = ItemState::Present) {
    Item& stand = rig.game.items.ballStands[i];
    stand.kind = kind;
    stand.position = at;
    stand.radius = 1.5f;
    stand.state = state;
    return stand;
  }
  std::int32_t& Touching(int i) { return rig.game.items.standTouching[i]; }
  PlayerRig rig;
};

TEST_F(BallStandTest, SwapOncePerVisit) {
  // The ball jumps to the stand at once while the performer stays at x = 0, so the hop has 2.0 to
  // cover. The touching flag is what stops the next update from swapping the kinds straight back.
  Item& stand = Stand(4, BallKind::Heavy, {2.0f, 1.0f, 0.0f});
  UpdatePlayerPhysics(rig.game);
  EXPECT_EQ(rig.player.ballKind, BallKind::Heavy);
  EXPECT_EQ(stand.kind, BallKind::Normal);
  EXPECT_FLOAT_EQ(rig.player.position.x, 2.0f);
  EXPECT_TRUE(rig.player.hopping);
  EXPECT_FLOAT_EQ(rig.player.hopDistance, 2.0f);
  EXPECT_EQ(Touching(4), 1);

  // Standing on it swaps nothing back.
  UpdatePlayerPhysics(rig.game);
  EXPECT_EQ(rig.player.ballKind, BallKind::Heavy);
  EXPECT_EQ(Touching(4), 1);

  // Leaving its reach frees it; coming back swaps again.
  PlaceBall(rig.player, {10.0f, 1.0f, 0.0f});
  UpdatePlayerPhysics(rig.game);
  EXPECT_EQ(Touching(4), 0);
  EXPECT_EQ(rig.player.ballKind, BallKind::Heavy);
  PlaceBall(rig.player, {3.0f, 1.0f, 0.0f});
  UpdatePlayerPhysics(rig.game);
  EXPECT_EQ(rig.player.ballKind, BallKind::Normal);
  EXPECT_EQ(stand.kind, BallKind::Heavy);
}

TEST_F(BallStandTest, PerformerHopsOverOntoTheNewBall) {
  rig.SetCollision(FixtureMesh().Floor(0.0f).Build());
  Stand(0, BallKind::Winged, {2.0f, 1.0f, 0.0f});
  // The first step does the exchange and starts the hop; the loop then follows the performer until
  // the flag clears.
  rig.Step();
  ASSERT_TRUE(rig.player.hopping);
  float highest = rig.player.riderPosition.y;
  for (int frame = 0; frame < 40 && rig.player.hopping; ++frame) {
    rig.Step();
    highest = std::max(highest, rig.player.riderPosition.y);
  }
  // One step beyond the hop, so the positions are compared once the performer is riding normally
  // again.
  rig.Step();
  EXPECT_FALSE(rig.player.hopping);
  EXPECT_GT(highest, 1.5f);
  EXPECT_FLOAT_EQ(rig.player.riderPosition.x, rig.player.position.x);
  EXPECT_FLOAT_EQ(rig.player.riderPosition.y, rig.player.position.y);
}

TEST_F(BallStandTest, SameKindOrUnknownKindMovesAndHopsButSwapsNothing) {
  // Besides the ball already ridden, this tries two values outside the usable kinds. They must
  // reach neither the player nor leave the stand altered.
  for (BallKind kind : {BallKind::Normal, static_cast<BallKind>(7), static_cast<BallKind>(-1)}) {
    SetUp();
    // SetUp does not clear this flag, and the round before left it set. Without the reset the
    // stand would count as still being visited and nothing would happen.
    Touching(2) = 0;
    Item& stand = Stand(2, kind, {0.0f, 1.0f, 2.0f});
    UpdatePlayerPhysics(rig.game);
    EXPECT_EQ(rig.player.ballKind, BallKind::Normal);
    EXPECT_EQ(stand.kind, kind);
    EXPECT_FLOAT_EQ(rig.player.position.z, 2.0f);
    EXPECT_TRUE(rig.player.hopping);
    rig.player.hopping = false;
  }
}

TEST_F(BallStandTest, AbsentSlotsAreNeverReached) {
  Item& stand = Stand(14, BallKind::Fast, {0.0f, 2.0f, 0.0f}, ItemState::Absent);
  UpdatePlayerPhysics(rig.game);
  EXPECT_EQ(rig.player.ballKind, BallKind::Normal);
  EXPECT_EQ(stand.kind, BallKind::Fast);
  EXPECT_FALSE(rig.player.hopping);
  EXPECT_EQ(Touching(14), 0);
}

TEST_F(BallStandTest, SeveralStandsInOnePassChainTheExchange) {
  // Slots are worked through in rising order. The player gives Normal to the first stand and takes
  // Winged, then gives Winged to the second and takes Fast. In the opposite order the player would
  // end up with Winged.
  Item& first = Stand(0, BallKind::Winged, {1.0f, 1.0f, 0.0f});
  Item& second = Stand(1, BallKind::Fast, {-1.0f, 1.0f, 0.0f});
  UpdatePlayerPhysics(rig.game);
  EXPECT_EQ(first.kind, BallKind::Normal);
  EXPECT_EQ(second.kind, BallKind::Winged);
  EXPECT_EQ(rig.player.ballKind, BallKind::Fast);
  EXPECT_FLOAT_EQ(rig.player.position.x, -1.0f);
}

// -------- Item heights --------

TEST(PlayerItemHeights, EverySlotMeasuredAndKeptWhenTheRayMisses) {
  PlayerRig rig;
  rig.SetCollision(FixtureMesh().Floor(0.0f, 50.0f).Build());
  ItemSet& items = rig.game.items;
  // The first and last slot of each array are used, so a loop that starts late or ends early shows
  // up.
  Item* const arrays[] = {items.miniBalls, items.pins, items.knives, items.ballStands};
  const int last[] = {kMiniBallCapacity - 1, kPinCapacity - 1, kKnifeCapacity - 1,
                      kBallStandCapacity - 1};
  for (int a = 0; a < 4; ++a) {
    arrays[a][0] = Item{};  // absent, measured all the same
    arrays[a][0].position = {0.0f, 6.0f, 0.0f};
    // x = 500 is beyond the floor, so the ray misses and the 7.5 set beforehand has to survive.
    arrays[a][last[a]].position = {500.0f, 6.0f, 0.0f};
    arrays[a][last[a]].groundDistance = 7.5f;
  }
  UpdatePlayerPhysics(rig.game);
  for (int a = 0; a < 4; ++a) {
    EXPECT_FLOAT_EQ(arrays[a][0].groundDistance, 6.0f) << a;
    EXPECT_FLOAT_EQ(arrays[a][last[a]].groundDistance, 7.5f) << a;
  }
}

// -------- Falling off the course --------

TEST(PlayerFallOff, BackOnTheStartPointOnceFarBelowTheCourse) {
  PlayerRig rig;
  rig.game.scenery.selectedStage = 1;
  rig.SetCollision(FixtureMesh().Floor(-5.0f, 50.0f).Build());
  rig.game.clock.racePhase = RacePhase::Running;
  Player& player = rig.player;
  player.ballKind = BallKind::Winged;
  player.heading = 45.0f;
  player.speed = 0.0;
  player.airborne = true;
  // x = 200 is off the floor, so nothing stops the fall. The lowest point of the mesh is -5, which
  // puts the limit at -205: the first step reaches -204 and the next two pass it.
  PlaceBall(player, {200.0f, -203.0f, 0.0f});
  player.verticalSpeed = -1.0f;
  rig.Step();
  EXPECT_FLOAT_EQ(player.position.y, -204.0f) << "not yet 200 below the lowest point";
  rig.Step();
  rig.Step();
  const Vec3 start = StageStartPoint(1);
  EXPECT_FLOAT_EQ(player.position.x, start.x);
  EXPECT_FLOAT_EQ(player.position.y, start.y);
  EXPECT_FLOAT_EQ(player.position.z, start.z);
  EXPECT_FLOAT_EQ(player.riderPosition.y, start.y);
  EXPECT_FLOAT_EQ(player.heading, 0.0f);
  EXPECT_EQ(player.speed, 0.0);
  EXPECT_EQ(player.verticalSpeed, 0.0f);
  EXPECT_FALSE(player.hopping);
  // Only place and motion are reset. The ball kind and the running race carry on.
  EXPECT_EQ(player.ballKind, BallKind::Winged);
  EXPECT_EQ(rig.game.clock.racePhase, RacePhase::Running);

  // It then drops onto the course again.
  for (int frame = 0; frame < 40; ++frame) rig.Step();
  // The floor is at -5 and the resting band is 1.0 to 1.5 above it, so any height from -4.0 to
  // -3.5 is a proper landing.
  EXPECT_NEAR(player.position.y, -4.0f, 0.5f);
}

TEST(PlayerFallOff, NothingHappensWithGroundBelowOrWithoutACollisionMesh) {
  PlayerRig deep;
  // The ball is 900 under the upper floor but still 100 above the lower one, which sets the lowest
  // point of the mesh.
  deep.SetCollision(FixtureMesh().Floor(0.0f).Floor(-1000.0f, 5.0f).Build());
  PlaceBall(deep.player, {0.0f, -900.0f, 0.0f});
  UpdatePlayerPhysics(deep.game);
  EXPECT_FLOAT_EQ(deep.player.position.y, -900.0f);

  // With no mesh there is no lowest point to measure from, so even -5000 leaves the ball alone.
  PlayerRig empty;
  PlaceBall(empty.player, {0.0f, -5000.0f, 0.0f});
  UpdatePlayerPhysics(empty.game);
  EXPECT_FLOAT_EQ(empty.player.position.y, -5000.0f);
}

}  // namespace
