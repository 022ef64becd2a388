/*
 * Runs the screen layer in the Playing state and reads two effects back from the recorded sprite
 * calls: an overlay that depends on ball kind and speed, and three leaves. The overlay cases each
 * build a fresh FlowGame, so no state passes between them. The leaf test instead keeps one game
 * through many frames, prepared by ResetRun, and compares the sprites with the live values in
 * game.screen.leaves.
 */
#include <gtest/gtest.h>

#include "flow/reset_run.h"
#include "flow/screen_layer.h"
#include "tests/flow_fixture.h"
#include "tests/support/frame_parts.h"

TEST(FlowPlayEffects, SpeedOverlayFollowsTheFastBallsSpeed) {
  struct Case {
    BallKind ballKind;
    float speed;
    bool drawn;
    int alpha;
    float top;
  };
  // The drawn rows fit top = -60 - 20 * speed and alpha = 255 * speed held within 0..255. At 0.5
  // that gives -70 and 127.5, cut to 127; at -0.5 the alpha is 0, yet the sprite is still drawn.
  const Case cases[] = {{BallKind::Fast, 0.0f, false, 0, 0.0f},   {BallKind::Fast, 1.8f, true, 255, -96.0f},
                        {BallKind::Fast, 0.5f, true, 127, -70.0f}, {BallKind::Fast, -0.5f, true, 0, -50.0f},
                        {BallKind::Normal, 1.5f, false, 0, 0.0f}};
  for (const Case& c : cases) {
    FlowGame flow;
    flow.game.flow.gameState = GameState::Playing;
    flow.game.flow.fadeInDone = true;
    flow.game.player.ballKind = c.ballKind;
    flow.game.player.speed = c.speed;
    ScreenLayerFrame(flow.game);
    const auto overlay = flow.Sprites(flow.Textures().speedLinesTexture);
    ASSERT_EQ(overlay.size(), c.drawn ? 1u : 0u) << c.speed;
    if (!c.drawn) continue;
    EXPECT_EQ(SpriteAlpha(overlay[0]), c.alpha) << c.speed;
    EXPECT_FLOAT_EQ(SpriteX(overlay[0]), -80.0f);
    EXPECT_FLOAT_EQ(SpriteY(overlay[0]), c.top) << c.speed;
  }
}

TEST(FlowPlayEffects, LeavesFallOnlyOnTheSecondStageAndWaitAtTheBottom) {
  for (const int stage : {0, 2}) {
    FlowGame flow;
    flow.game.flow.gameState = GameState::Playing;
    flow.game.scenery.selectedStage = stage;
    ScreenLayerFrame(flow.game);
    EXPECT_TRUE(flow.Sprites(flow.Textures().leafTexture).empty()) << stage;
  }

  FlowGame flow;
  Game& game = flow.game;
  game.flow.gameState = GameState::Playing;
  game.scenery.selectedStage = 1;
  ResetRun(game);
  ScreenLayerFrame(game);
  const auto first = flow.Sprites(flow.Textures().leafTexture);
  ASSERT_EQ(first.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const FallingLeaf& leaf = game.screen.leaves[i];
    EXPECT_GE(SpriteX(first[i]), 160.0f);
    EXPECT_LT(SpriteX(first[i]), 480.0f);
    EXPECT_LE(SpriteY(first[i]), -128.0f);
    EXPECT_GT(SpriteY(first[i]), -328.0f);
    EXPECT_TRUE(leaf.fallSpeed == 0.4f || leaf.fallSpeed == 0.8f || leaf.fallSpeed == 1.2f);
    EXPECT_EQ(leaf.timer, 1);
    EXPECT_EQ(first[i].spriteTransform.m[0][0], 0.2f);
  }

  // Pushed past full size, a leaf drops to the bottom and waits there until its timer reaches 200.
  FallingLeaf& leaf = game.screen.leaves[0];
  leaf.y = 100.0f;
  leaf.scale = 1.0f;
  game.player.speed = 1.0f;
  int frames = 0;
  while (leaf.timer != 0 && frames < 500) {
    ScreenLayerFrame(game);
    ++frames;
    if (leaf.timer != 0) {
      EXPECT_EQ(leaf.y, 480.0f);
    }
  }
  // The timer stood at 1 after the first frame, so 199 more bring it to 200, where it returns to 0
  // with y already at -32. The cap of 500 ends the loop if the timer never comes back.
  EXPECT_EQ(frames, 199);
  EXPECT_EQ(leaf.y, -32.0f);
  EXPECT_EQ(leaf.alpha, 50);
  ScreenLayerFrame(game);
  EXPECT_EQ(leaf.timer, 1);
  EXPECT_LE(leaf.y, -128.0f + 1.5f + 1.2f);
}
