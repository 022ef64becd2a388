#include <gtest/gtest.h>

#include <vector>

#include "flow/frame_driver.h"
#include "flow/wall_scene.h"
#include "tests/stage_fake_mesh.h"
#include "tests/support/headless_game.h"

namespace {

struct WallFixture : testing::Test {
  WallFixture() {
    GiveFakeMesh(h.graphics, h.game.meshes.wallMesh);
    for (MeshModel& piece : h.game.meshes.wallPieceMesh) GiveFakeMesh(h.graphics, piece);
    h.game.flow.gameState = GameState::Playing;
  }

  // Sets only the flag and the heading. Piece offsets and flying flags stay as they are, so the
  // flight goes on from whatever the record holds.
  void Break(int wall, float headingDegrees) {
    Wall& record = h.game.walls.walls[wall];
    record.broken = 1;
    record.burstRotation = MatrixRotationY(headingDegrees * kDegreesToRadians);
  }

  // One frame of the walls as the frame driver runs them.
  void Frame() {
    StepWalls(h.game);
    AdvancePicture(h.game, h.game.picture);
    DrawWalls(h.game);
  }

  int PieceDraws() const {
    int draws = 0;
    for (const MeshModel& piece : h.game.meshes.wallPieceMesh) {
      draws += static_cast<int>(DrawsOf(h.graphics, piece).size());
    }
    return draws;
  }

  HeadlessGame h;
  // Must stay below h: members are initialised in declaration order, and this reference binds into
  // h.game.
  WallSet& walls = h.game.walls;
};

TEST_F(WallFixture, ConstructedAsAWholeDiagonalRow) {
  const WallSet fresh;
  for (int k = 0; k < kWallCount; ++k) {
    SCOPED_TRACE(k);
    const Wall& wall = fresh.walls[k];
    EXPECT_FLOAT_EQ(wall.position.x, 10.0f * k - 448.0f);
    EXPECT_FLOAT_EQ(wall.position.y, 1.0f);
    EXPECT_FLOAT_EQ(wall.position.z, 230.0f - 15.0f * k);
    EXPECT_FLOAT_EQ(TranslationOf(wall.world).z, wall.position.z);
    EXPECT_FLOAT_EQ(wall.world.m[1][1], 1.0f);
    EXPECT_EQ(wall.broken, 0);
    for (int p = 0; p < kWallPieceCount; ++p) EXPECT_EQ(wall.pieceFlying[p], 1);
  }
}

TEST_F(WallFixture, IntactWallDrawnAtItsPlace) {
  Frame();
  const std::vector<DrawCall> draws = DrawsOf(h.graphics, h.game.meshes.wallMesh);
  ASSERT_EQ(draws.size(), static_cast<std::size_t>(kWallCount));
  // Draws come in wall order, so the fourth belongs to wall 3: 10 * 3 - 448 = -418.
  EXPECT_FLOAT_EQ(TranslationOf(draws[3].world).x, -418.0f);
  EXPECT_TRUE(draws[0].states.lighting);
}

TEST_F(WallFixture, PiecesFlyAlongTheHeadingFor35DrawnFrames) {
  Break(1, 90.0f);
  const Vec3 wall = walls.walls[1].position;
  for (int frame = 1; frame <= 35; ++frame) {
    SCOPED_TRACE(frame);
    h.graphics.ClearCalls();
    Frame();
    EXPECT_EQ(PieceDraws(), 6);
    const std::vector<DrawCall> middle = DrawsOf(h.graphics, h.game.meshes.wallPieceMesh[1]);
    ASSERT_EQ(middle.size(), 1u);
    const Vec3 at = TranslationOf(middle[0].world);  // step (0, 0.5, 2) turned onto +x
    EXPECT_NEAR(at.x, wall.x + 2.0f * frame, 1e-3f);
    EXPECT_NEAR(at.y, wall.y + 0.5f * frame, 1e-3f);
    EXPECT_NEAR(at.z, wall.z, 1e-3f);
    // The sound flag drops on frame 35, one frame before the pieces vanish: that frame still draws
    // them, 70 units along x and 17.5 up, and frame 36 draws none.
    EXPECT_EQ(walls.wallBreakSoundOn[1], frame < 35 ? 1 : 0);
  }
  for (int p = 0; p < kWallPieceCount; ++p) EXPECT_EQ(walls.walls[1].pieceFlying[p], 0);
  h.graphics.ClearCalls();
  Frame();
  EXPECT_EQ(PieceDraws(), 0);
  EXPECT_EQ(walls.wallBreakSoundOn[1], 0);
}

TEST_F(WallFixture, TwoBrokenWallsKeepTheirOwnPieces) {
  Break(0, 0.0f);
  Frame();
  Frame();
  Break(4, 0.0f);
  Frame();
  // Wall 0 has flown three frames at 2 a frame, wall 4 just one.
  EXPECT_FLOAT_EQ(walls.walls[0].pieceOffset[0].z, 6.0f);  // every broken wall flies on
  EXPECT_FLOAT_EQ(walls.walls[4].pieceOffset[0].z, 2.0f);
  EXPECT_FLOAT_EQ(walls.walls[4].pieceOffset[4].y, -0.5f);
  EXPECT_EQ(walls.wallBreakSoundOn[2], 0);
}

TEST_F(WallFixture, ResetWallActsOnlyInStageSelect) {
  for (const GameState state : {GameState::Title, GameState::TitleFadeOut, GameState::StageIntro, GameState::Playing, GameState::Goal, GameState::Result}) {
    SCOPED_TRACE(state);
    h.game.flow.gameState = state;
    Break(2, 0.0f);
    // Values a reset would change, so one acting in the wrong state shows up. The last pass leaves
    // them for the StageSelect reset to clear.
    walls.walls[2].pieceOffset[3] = Vec3{1, 1, 1};
    walls.walls[2].pieceFlying[3] = 0;
    ResetWall(h.game, 2);
    EXPECT_EQ(walls.walls[2].broken, 1);
    EXPECT_EQ(walls.walls[2].pieceFlying[3], 0);
  }
  h.game.flow.gameState = GameState::StageSelect;
  ResetWall(h.game, 2);
  EXPECT_EQ(walls.walls[2].broken, 0);
  EXPECT_FLOAT_EQ(walls.walls[2].pieceOffset[3].x, 0.0f);
  EXPECT_EQ(walls.walls[2].pieceFlying[3], 1);
}

}  // namespace
