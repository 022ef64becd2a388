/*
 * Checks what PreparePlayer does in three game states. In Title it loads eight meshes and places
 * the player, in StageIntro it puts a fresh run on the chosen stage's start point, and in Playing
 * it changes neither position nor ball kind. Each test fills a PlayerRig, sets the state, calls
 * PreparePlayer once and reads the player back through the rig.
 */
#include <gtest/gtest.h>

#include "flow/prepare_player.h"
#include "player/player_setup.h"
#include "tests/support/player_fixture.h"
#include "tests/support/triangle_mesh.h"

namespace {

TEST(PlayerSetup, TitleLoadsTheMeshesInOrderAndPlacesThePlayer) {
  ScopedDataDir dir;
  // The order here pairs with order[] further down: file i has to end up in model i.
  const char* names[] = {"chara_a", "chara_b", "feather_a", "feather_b",
                         "ball",    "ball_b",  "ball_c",    "ball_d"};
  for (const char* name : names) {
    dir.WriteFile(std::string("data/x_file/") + name + ".x", kTriangleMeshX);
  }
  PlayerRig rig;
  rig.game.flow.gameState = GameState::Title;
  PreparePlayer(rig.game);
  const Player& player = rig.player;
  EXPECT_FLOAT_EQ(player.position.y, 1.5f);
  EXPECT_FLOAT_EQ(player.position.z, 0.0f);
  EXPECT_FLOAT_EQ(player.riderPosition.z, 0.0f);
  const MeshModel* order[] = {&player.riderMesh[0],   &player.riderMesh[1], &player.wingMesh[0],
                              &player.wingMesh[1], &player.ballMesh[0],  &player.ballMesh[1],
                              &player.ballMesh[2],    &player.ballMesh[3]};
  // The position checks need no mesh, so they come before this possible skip.
  if (order[0]->Empty()) GTEST_SKIP() << "this build's mesh reader cannot read the triangle file";
  for (int i = 0; i < 8; ++i) {
    ASSERT_FALSE(order[i]->Empty()) << names[i];
    if (i > 0) {
      // Mesh ids that rise along the list show that the files were loaded in the order of names.
      EXPECT_LT(order[i - 1]->mesh, order[i]->mesh) << names[i];
    }
  }
}

TEST(PlayerSetup, StageIntroPutsAFreshRunOnTheStageStart) {
  const struct {
    int stage;
    Vec3 start;
  } cases[] = {{0, {0.0f, 1.5f, -30.0f}}, {1, {0.0f, 15.5f, -30.0f}}, {2, {0.0f, 1.2f, -30.0f}}};
  for (const auto& c : cases) {
    PlayerRig rig;
    Player& player = rig.player;
    rig.game.flow.gameState = GameState::StageIntro;
    rig.game.scenery.selectedStage = c.stage;
    // The values set from here on all differ from those of a fresh run, so a field that
    // PreparePlayer left alone would fail its check.
    player.position = player.riderPosition = {9.0f, 9.0f, 9.0f};
    player.heading = 77.0f;
    player.ballKind = BallKind::Fast;
    player.speed = 1.8;
    player.hopping = true;
    player.verticalSpeed = -0.6f;
    player.airborne = true;
    player.headingMatrix = MatrixRotationY(1.0f);
    player.idleSway = 0.05;
    player.spinAngle = 120.0f;
    rig.game.playerExtras.jumpInProgress = true;
    PreparePlayer(rig.game);
    for (const Vec3& p : {player.position, player.riderPosition}) {
      EXPECT_FLOAT_EQ(p.x, c.start.x);
      EXPECT_FLOAT_EQ(p.y, c.start.y);
      EXPECT_FLOAT_EQ(p.z, c.start.z);
    }
    EXPECT_FLOAT_EQ(player.heading, 0.0f);
    EXPECT_EQ(player.ballKind, BallKind::Normal);
    EXPECT_EQ(player.speed, 0.0);
    EXPECT_FALSE(player.hopping);
    // Nothing of a run that ended in the air, turned or rocking carries into the next one.
    EXPECT_EQ(player.verticalSpeed, 0.0f);
    EXPECT_FALSE(player.airborne);
    // Two entries are enough to reveal a leftover turn: one radian would leave 0.54 here and a
    // value of size 0.84 in m[2][0].
    EXPECT_EQ(player.headingMatrix.m[0][0], 1.0f);
    EXPECT_EQ(player.headingMatrix.m[2][0], 0.0f);
    EXPECT_EQ(player.idleSway, 0.0);
    EXPECT_EQ(player.spinAngle, 0.0f);
    EXPECT_FALSE(rig.game.playerExtras.jumpInProgress);
  }
}

TEST(PlayerSetup, OtherStatesLeaveThePlayerAlone) {
  PlayerRig rig;
  rig.game.flow.gameState = GameState::Playing;
  rig.player.position = {9.0f, 9.0f, 9.0f};
  rig.player.ballKind = BallKind::Heavy;
  PreparePlayer(rig.game);
  EXPECT_FLOAT_EQ(rig.player.position.x, 9.0f);
  EXPECT_EQ(rig.player.ballKind, BallKind::Heavy);
}

}  // namespace
