/*
 * Boots a headless game against a fresh data folder and checks what startup leaves in game state,
 * graphics and audio, and what shutdown puts back.
 */
#include <gtest/gtest.h>

#include "app/startup.h"
#include "tests/support/headless_game.h"

namespace {

TEST(ShellStartup, EmptyDataFolderLeavesEverythingEmptyOnTheTitle) {
  ScopedDataDir data;
  HeadlessGame h;
  // Begun in Playing, so the Title expected below has to come from StartGame.
  h.game.flow.gameState = Playing;
  StartGame(h.game);
  EXPECT_EQ(h.game.flow.gameState, Title);
  EXPECT_EQ(h.graphics.LiveMeshCount(), 0);
  EXPECT_EQ(h.graphics.LiveTextureCount(), 0);
  EXPECT_TRUE(h.game.meshes.houseMesh.Empty());
  EXPECT_TRUE(h.game.meshes.stageMesh[0].Empty());
  EXPECT_EQ(h.game.screenTextures.titleTexture, kNoTexture);
  EXPECT_EQ(h.game.scores.fastestTime[0], 0);
  EXPECT_EQ(h.game.scores.highScore[2], 0);

  // Nothing was loaded, so shutdown has no mesh or texture to release and both counts must stay at
  // zero.
  ShutdownGame(h.game);
  EXPECT_EQ(h.graphics.LiveMeshCount(), 0);
  EXPECT_EQ(h.graphics.LiveTextureCount(), 0);
}

TEST(ShellStartup, SetsTheGreyLightFromAbove) {
  ScopedDataDir data;
  HeadlessGame h;
  StartGame(h.game);
  EXPECT_FLOAT_EQ(h.graphics.light.diffuse.r, 0.3f);
  EXPECT_FLOAT_EQ(h.graphics.light.diffuse.g, 0.3f);
  EXPECT_FLOAT_EQ(h.graphics.light.diffuse.b, 0.3f);
  EXPECT_FLOAT_EQ(h.graphics.light.diffuse.a, 0.0f);
  EXPECT_FLOAT_EQ(h.graphics.light.direction.x, 0.0f);
  EXPECT_FLOAT_EQ(h.graphics.light.direction.y, -1.0f);
  EXPECT_FLOAT_EQ(h.graphics.light.direction.z, 0.0f);
}

TEST(ShellStartup, ShutdownGivesBackThePrimaryVolumeAndPanFoundAtStart) {
  ScopedDataDir data;
  HeadlessGame h;
  // These differ from the -10000 and 0 written after StartGame, so the last checks pass only if
  // shutdown restores the values from before the start.
  h.audio.primaryVolume = -1200;
  h.audio.primaryPan = 300;
  StartGame(h.game);
  h.audio.primaryVolume = -10000;  // the music switch silences the primary buffer
  h.audio.primaryPan = 0;
  ShutdownGame(h.game);
  EXPECT_EQ(h.audio.primaryVolume, -1200);
  EXPECT_EQ(h.audio.primaryPan, 300);
}

}  // namespace
