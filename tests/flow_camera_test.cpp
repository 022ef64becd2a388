#include <gtest/gtest.h>

#include <cmath>

#include "flow/camera.h"

#include "tests/flow_fixture.h"

namespace {
void ExpectMatrixNear(const Matrix& actual, const Matrix& expected, const char* what) {
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      EXPECT_NEAR(actual.m[row][column], expected.m[row][column], 1e-4f)
          << what << " [" << row << "][" << column << "]";
    }
  }
}
}  // namespace

TEST(FlowCamera, EachStateLooksFromItsOwnPoint) {
  struct Case {
    const char* name;
    GameState state;
    float titleAngle;
    float introOffset;
    Vec3 eye;
    Vec3 target;
    float farPlane;
  };
  const Case cases[] = {
      {"title at 90 degrees", GameState::Title, 90.0f, 0.0f, {6, 2, 0}, {0, 4, 2}, 1000.0f},
      {"title fade-out at 0", GameState::TitleFadeOut, 0.0f, 0.0f, {0, 2, 6}, {-2, 4, 0}, 1000.0f},
      {"stage select", GameState::StageSelect, 0.0f, 12.0f, {0, 50, -50}, {0, 0, 0}, 1000.0f},
      {"intro turning point", GameState::StageIntro, 0.0f, -20.0f, {0, 60, -70}, {0, 0, 0}, 1000.0f},
      {"play, trailing the ball", GameState::Playing, 0.0f, 0.0f, {10, 7.5f, 10}, {10, 3.5f, 20}, 2500.0f},
  };
  for (const Case& c : cases) {
    FlowGame flow;
    Game& game = flow.game;
    game.flow.gameState = c.state;
    game.flow.titleCameraAngle = c.titleAngle;
    game.flow.introOffset = c.introOffset;
    game.screen.whiteFadeAlpha = 100;
    for (Matrix& placement : game.playerExtras.placementHistory) {
      placement = MatrixTranslation(0.0f, 0.0f, 0.0f);
    }
    game.playerExtras.placementHistory[4] = MatrixTranslation(10.0f, 1.5f, 20.0f);
    flow.StepFrame();
    ASSERT_FALSE(flow.graphics.calls.empty()) << c.name;
    const DrawCall& drawn = flow.graphics.calls.back();
    ExpectMatrixNear(drawn.view, MatrixLookAtLH(c.eye, c.target, Vec3{0, 1, 0}), c.name);
    ExpectMatrixNear(drawn.projection,
                     MatrixPerspectiveFovLH(1.0471976f, 1.3333334f, 1.0f, c.farPlane), c.name);
  }
}

TEST(FlowCamera, TitleOrbitWrapsAndStageSelectRearmsTheFlyIn) {
  FlowGame flow;
  Game& game = flow.game;
  game.flow.titleCameraAngle = 359.0f;
  flow.StepFrame();
  EXPECT_EQ(game.flow.titleCameraAngle, 0.0f);
  flow.StepFrame();
  EXPECT_EQ(game.flow.titleCameraAngle, 1.0f);

  game.flow.gameState = GameState::StageSelect;
  game.flow.introOffset = 17.0f;
  game.flow.introRising = true;
  flow.StepFrame();
  EXPECT_EQ(game.flow.introOffset, 0.0f);
  EXPECT_FALSE(game.flow.introRising);
  EXPECT_EQ(game.flow.titleCameraAngle, 1.0f);
}

// Wider than 4:3 sees more to the sides at the same height; narrower sees
// more above and below at the same width.
TEST(FlowCamera, TheProjectionKeepsTheVerticalFieldOrTheHorizontalWhenNarrower) {
  const float cotHalfField = 1.0f / std::tan(0.5f * 1.0471976f);  // 60 degrees high at 4:3
  struct Case {
    const char* name;
    float aspect;
    bool keepsHeight;
  };
  const Case cases[] = {
      {"4:3", 4.0f / 3.0f, true},  {"16:9", 16.0f / 9.0f, true}, {"21:9", 64.0f / 27.0f, true},
      {"5:4", 5.0f / 4.0f, false}, {"9:16", 9.0f / 16.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Matrix p = SceneProjection(c.aspect, 1000.0f);
    // xScale over yScale is always the picture's shape: nothing is stretched.
    EXPECT_NEAR(p.m[1][1] / p.m[0][0], c.aspect, 1e-4f);
    if (c.keepsHeight) {
      EXPECT_NEAR(p.m[1][1], cotHalfField, 1e-5f);
    } else {
      EXPECT_NEAR(p.m[0][0], cotHalfField / (4.0f / 3.0f), 1e-5f);
      EXPECT_LT(p.m[1][1], cotHalfField);
    }
    // The depth range is the aspect's business no more than before.
    const Matrix fourThree = MatrixPerspectiveFovLH(1.0471976f, 1.3333334f, 1.0f, 1000.0f);
    EXPECT_FLOAT_EQ(p.m[2][2], fourThree.m[2][2]);
    EXPECT_FLOAT_EQ(p.m[3][2], fourThree.m[3][2]);
  }
  // The 640 x 480 frame's projection is the one the fixed 4:3 gave, bit for bit.
  const Matrix frame = SceneProjection(FrameSize{640, 480}.Aspect(), 2500.0f);
  const Matrix fixed = MatrixPerspectiveFovLH(1.0471976f, 1.3333334f, 1.0f, 2500.0f);
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) EXPECT_EQ(frame.m[row][column], fixed.m[row][column]);
  }
}
