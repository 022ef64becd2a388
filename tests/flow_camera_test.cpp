#include <gtest/gtest.h>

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
