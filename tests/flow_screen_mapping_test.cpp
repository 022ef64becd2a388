/*
 * Checks how the 640 x 480 screen layer is fitted into frames of other shapes, and how the frame's
 * size reaches the camera. The first two tests call MapScreen and ScreenTransform alone and push
 * points of the layer through the matrix. The third runs a whole layer pass, step, then picture,
 * then draw, and reads the transforms that the test graphics recorded. The last steps one full
 * frame and reads the projection of the last recorded call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "flow/camera.h"
#include "flow/frame_driver.h"
#include "flow/screen_layer.h"
#include "flow/screen_mapping.h"
#include "tests/flow_fixture.h"

namespace {
// Where a point of the layer lands in the frame through a sprite transform.
Vec3 InFrame(const Matrix& transform, float x, float y) {
  // The point's transform includes the translation row, so it picks up the area's offset as well
  // as its scale.
  return Vec3TransformCoord(Vec3{x, y, 0.0f}, transform);
}
}  // namespace

// The scale is the smaller of width / 640 and height / 480, and the room left over is halved
// between two sides. For 1280 x 720 that is min(2, 1.5) = 1.5: the area is 960 wide and starts at
// (1280 - 960) / 2 = 160.
TEST(ScreenMapping, TheLayerIsACentred43AreaAndTheEdgesAreKnown) {
  struct Case {
    FrameSize frame;
    float scale, left, top;
    // The edges are in layer units, while left and top are frame pixels: 160 pixels at scale 1.5
    // put the left edge at -106.6667 and the right one at 640 + 106.6667.
    float edgeLeft, edgeRight, edgeTop, edgeBottom;
  };
  const Case cases[] = {
      {{640, 480}, 1.0f, 0.0f, 0.0f, 0.0f, 640.0f, 0.0f, 480.0f},
      {{1280, 960}, 2.0f, 0.0f, 0.0f, 0.0f, 640.0f, 0.0f, 480.0f},
      {{1280, 720}, 1.5f, 160.0f, 0.0f, -106.6667f, 746.6667f, 0.0f, 480.0f},
      {{1920, 1080}, 2.25f, 240.0f, 0.0f, -106.6667f, 746.6667f, 0.0f, 480.0f},
      {{2560, 1080}, 2.25f, 560.0f, 0.0f, -248.8889f, 888.8889f, 0.0f, 480.0f},
      {{1280, 1024}, 2.0f, 0.0f, 32.0f, 0.0f, 640.0f, -16.0f, 496.0f},  // 5:4: fits the width
      {{720, 1280}, 1.125f, 0.0f, 370.0f, 0.0f, 640.0f, -328.8889f, 808.8889f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frame.width << " x " << c.frame.height);
    const ScreenMapping m = MapScreen(c.frame);
    EXPECT_NEAR(m.scale, c.scale, 1e-4f);
    EXPECT_NEAR(m.left, c.left, 1e-3f);
    EXPECT_NEAR(m.top, c.top, 1e-3f);
    EXPECT_NEAR(m.edgeLeft, c.edgeLeft, 1e-3f);
    EXPECT_NEAR(m.edgeRight, c.edgeRight, 1e-3f);
    EXPECT_NEAR(m.edgeTop, c.edgeTop, 1e-3f);
    EXPECT_NEAR(m.edgeBottom, c.edgeBottom, 1e-3f);
    // The layer's corners land on the area's, and the edges on the frame's.
    const Matrix toFrame = ScreenTransform(m);
    const Vec3 topLeft = InFrame(toFrame, 0.0f, 0.0f);
    const Vec3 bottomRight = InFrame(toFrame, 640.0f, 480.0f);
    EXPECT_NEAR(topLeft.x, c.left, 1e-3f);
    // A scale wrong by 1e-4 would be 0.064 pixels out after 640 units, so this holds the scale
    // tighter than the check on m.scale.
    EXPECT_NEAR(bottomRight.x, c.left + 640.0f * c.scale, 1e-2f);
    EXPECT_NEAR(bottomRight.y, c.top + 480.0f * c.scale, 1e-2f);
    EXPECT_NEAR(InFrame(toFrame, m.edgeLeft, m.edgeTop).x, 0.0f, 1e-2f);
    EXPECT_NEAR(InFrame(toFrame, m.edgeRight, m.edgeBottom).x, static_cast<float>(c.frame.width), 1e-2f);
    EXPECT_NEAR(InFrame(toFrame, m.edgeRight, m.edgeBottom).y, static_cast<float>(c.frame.height), 1e-2f);
  }
}

// The 640 x 480 frame keeps every transform bit for bit: the layer's drawing
// there is what it always was.
TEST(ScreenMapping, The640By480FrameIsTheIdentity) {
  const Matrix m = ScreenTransform(MapScreen(FrameSize{640, 480}));
  const Matrix identity = MatrixIdentity();
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      // EXPECT_EQ takes -0.0 and 0.0 as equal, so the sign bit needs its own check for the match
      // to be bit for bit.
      EXPECT_EQ(std::signbit(m.m[row][column]), std::signbit(identity.m[row][column]));
      EXPECT_EQ(m.m[row][column], identity.m[row][column]);
    }
  }
}

// At 21:9 the images of the middle stay in the 4:3 area while the white
// sheet, the bar's backing and the speed streaks reach both sides.
TEST(ScreenMapping, WhatBelongsToTheEdgesSpansAWideFrame) {
  constexpr FrameSize kFrame{2560, 1080};
  const auto spans = [](const DrawCall& call, float from, float to) {
    const float width = static_cast<float>(call.source.right - call.source.left);
    const float left = InFrame(call.spriteTransform, 0.0f, 0.0f).x;
    const float right = InFrame(call.spriteTransform, width, 0.0f).x;
    // The bounds are one-sided: a sprite may reach past the frame, but stopping over half a pixel
    // short would leave a visible gap.
    EXPECT_LE(left, from + 0.5f);
    EXPECT_GE(right, to - 0.5f);
  };
  FlowGame flow;
  flow.graphics.frameSize = kFrame;
  Game& game = flow.game;
  game.flow.gameState = GameState::Playing;
  game.flow.fadeInDone = true;
  game.player.ballKind = BallKind::Fast;
  game.player.speed = 0.5f;
  StepScreenLayer(game);
  // Set after the step, which therefore cannot overwrite it, and before the picture is advanced
  // and drawn.
  game.shown.sheetAlpha = 100;  // a fade under way
  AdvancePicture(game, game.picture, kFrame);
  DrawScreenLayer(game);
  for (TextureId texture : {flow.Textures().whiteOutTexture, flow.Textures().playBarBackTexture,
                            flow.Textures().speedLinesTexture}) {
    SCOPED_TRACE(texture);
    const std::vector<DrawCall> drawn = flow.Sprites(texture);
    ASSERT_EQ(drawn.size(), 1u);
    spans(drawn[0], 0.0f, 2560.0f);
  }
  const std::vector<DrawCall> labels = flow.Sprites(flow.Textures().playBarTexture);
  ASSERT_EQ(labels.size(), 1u);
  // The scale here is 1080 / 480 = 2.25, so the area is 1440 wide and runs from 560 to 2000. The
  // strip's lower corner at 1080 shows that it sits on the frame's bottom.
  EXPECT_NEAR(InFrame(labels[0].spriteTransform, 0.0f, 0.0f).x, 560.0f, 0.5f);
  EXPECT_NEAR(InFrame(labels[0].spriteTransform, 640.0f, 50.0f).x, 2000.0f, 0.5f);
  EXPECT_NEAR(InFrame(labels[0].spriteTransform, 640.0f, 50.0f).y, 1080.0f, 0.5f);
}

// The frame's size reaches the projection through the picture, never the step.
TEST(ScreenMapping, TheFrameDriverTakesTheDevicesFrameSize) {
  FlowGame flow;
  flow.graphics.frameSize = FrameSize{1920, 1080};
  flow.game.flow.gameState = GameState::StageSelect;
  flow.StepFrame();
  ASSERT_FALSE(flow.graphics.calls.empty());
  const Matrix& projection = flow.graphics.calls.back().projection;
  // In a perspective matrix the y scale divided by the x scale is the aspect ratio, whatever the
  // field of view: 1920 / 1080 = 16 / 9.
  EXPECT_NEAR(projection.m[1][1] / projection.m[0][0], 16.0f / 9.0f, 1e-4f);
  EXPECT_EQ(flow.game.picture.frame.width, 1920);
}
