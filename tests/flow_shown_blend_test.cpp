/*
 * Checks how two successive steps are blended into what a frame between them shows, first for a
 * single angle, then for a whole StepShown, then for one placement matrix. PlayShown builds a step
 * from three numbers and feeds each of them to several fields, so that fields given the same input
 * can be compared after the blend. HeadingOf reads the turn back out of a blended matrix.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "flow/shown_blend.h"

namespace {

constexpr float kRadians = kDegreesToRadians;

StepShown PlayShown(float ballX, float heading, float cameraAngle) {
  StepShown shown;
  shown.cameraState = GameState::Playing;
  shown.sceneState = GameState::Playing;
  shown.titleCameraAngle = cameraAngle;
  // The turn comes before the move, so the translation row holds ballX unchanged whatever the
  // heading.
  shown.player.ball = MatrixRotationY(heading * kRadians) * MatrixTranslation(ballX, 1.0f, 0.0f);
  shown.player.rider = shown.player.ball;
  shown.trailedPlacement = shown.player.ball;
  shown.billboardHeading = MatrixRotationY(heading * kRadians);
  shown.standEffectAngle = cameraAngle;
  shown.selectSpin = cameraAngle;
  shown.audienceBob[0] = ballX;
  shown.walls[0].pieceOffset[0] = Vec3{ballX, 0.0f, 0.0f};
  // Tied to ballX so that the alpha differs between most pairs of steps and a blended value would
  // show up: 0 and 2 must give 2, not something between.
  shown.sheetAlpha = static_cast<std::int32_t>(ballX);
  return shown;
}

// Row 0 of a turn about y is (cos, 0, -sin), hence the minus sign. The result lies between -180
// and 180 degrees.
float HeadingOf(const Matrix& m) { return std::atan2(-m.m[0][2], m.m[0][0]) / kRadians; }

// From 359 to 1 is a step of +2, not -358, so three quarters on is 360.5, wrapped to 0.5. The
// comparison itself does not wrap: a result of 360 where 0 is expected fails.
TEST(ShownBlend, AnglesGoTheShortWayRound) {
  const struct {
    float previous, latest, fraction, blended;
  } cases[] = {
      {10.0f, 20.0f, 0.5f, 15.0f},  {359.0f, 1.0f, 0.5f, 0.0f},  {359.0f, 1.0f, 0.75f, 0.5f},
      {1.0f, 359.0f, 0.25f, 0.5f},  {350.0f, 10.0f, 0.25f, 355.0f}, {360.0f, 0.0f, 0.5f, 0.0f},
      {90.0f, 90.0f, 0.9f, 90.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.previous << " -> " << c.latest << " at " << c.fraction);
    EXPECT_NEAR(BlendAngle(c.previous, c.latest, c.fraction), c.blended, 1e-4f);
  }
}

// (previous, latest, fraction) -> what a frame between them shows.
TEST(ShownBlend, WhatMovesIsBlendedAndTheRestIsTheLatestStep) {
  struct Case {
    const char* name;
    StepShown previous;
    StepShown latest;
    float fraction;
    float ballX;        // of the ball's placement
    float heading;      // of the ball's placement, degrees
    float cameraAngle;  // title camera, stand effects, select spin
    float bob;
  };
  StepShown otherState = PlayShown(0.0f, 0.0f, 350.0f);
  otherState.sceneState = GameState::StageIntro;
  otherState.cameraState = GameState::StageIntro;
  // At a quarter the ball is at 0.5, its heading at 12.5 and the camera at 350 + 5 = 355. In the
  // fall back, the ball jumps from 300 to 2 and is shown at 2, while the bob, given the same
  // numbers, is still blended to 151.
  const Case cases[] = {
      {"at the previous step", PlayShown(0.0f, 10.0f, 350.0f), PlayShown(2.0f, 20.0f, 10.0f), 0.0f,
       0.0f, 10.0f, 350.0f, 0.0f},
      {"a quarter on", PlayShown(0.0f, 10.0f, 350.0f), PlayShown(2.0f, 20.0f, 10.0f), 0.25f, 0.5f,
       12.5f, 355.0f, 0.5f},
      {"nearly the latest", PlayShown(0.0f, 10.0f, 350.0f), PlayShown(2.0f, 20.0f, 10.0f), 0.875f,
       1.75f, 18.75f, 7.5f, 1.75f},
      {"a state change shows the latest", otherState, PlayShown(2.0f, 20.0f, 10.0f), 0.5f, 2.0f,
       20.0f, 10.0f, 2.0f},
      {"a fall back to the start shows the latest ball", PlayShown(300.0f, 0.0f, 0.0f),
       PlayShown(2.0f, 0.0f, 0.0f), 0.5f, 2.0f, 0.0f, 0.0f, 151.0f},
      {"a turn about shows the latest", PlayShown(0.0f, 0.0f, 0.0f), PlayShown(0.0f, 180.0f, 0.0f),
       0.5f, 0.0f, 180.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StepShown out;
    BlendShown(c.previous, c.latest, c.fraction, out);
    EXPECT_NEAR(out.player.ball.m[3][0], c.ballX, 1e-4f);
    // A half turn can read as -180 or 180, so the sign is dropped.
    EXPECT_NEAR(std::fabs(HeadingOf(out.player.ball)), c.heading, 0.05f);
    EXPECT_NEAR(out.trailedPlacement.m[3][0], c.ballX, 1e-4f);
    EXPECT_NEAR(out.titleCameraAngle, c.cameraAngle, 1e-3f);
    EXPECT_NEAR(out.standEffectAngle, c.cameraAngle, 1e-3f);
    EXPECT_NEAR(out.selectSpin, c.cameraAngle, 1e-3f);
    EXPECT_NEAR(out.audienceBob[0], c.bob, 1e-4f);
    EXPECT_NEAR(out.walls[0].pieceOffset[0].x, c.bob, 1e-4f);
    // A turn neither shrinks what turns nor grows it.
    for (int row = 0; row < 3; ++row) {
      // Averaging the two matrices entry by entry would fail here: a quarter of the way between
      // headings 10 degrees apart, the squared length of rows 0 and 2 would be about 0.994.
      const float* r = out.player.ball.m[row];
      EXPECT_NEAR(r[0] * r[0] + r[1] * r[1] + r[2] * r[2], 1.0f, 1e-4f) << "row " << row;
    }
    // Screens and fades are the latest step's.
    EXPECT_EQ(out.sheetAlpha, c.latest.sheetAlpha);
    EXPECT_EQ(out.sceneState, c.latest.sceneState);
  }
}

// A squashed ball keeps its squash while it turns.
TEST(ShownBlend, APlacementKeepsItsScaleWhileItTurns) {
  // The x and z factors are equal, so this squash gives the same matrix before or after a turn
  // about y.
  const Matrix squash = MatrixScaling(1.2f, 0.8f, 1.2f);
  const Matrix previous = MatrixRotationY(0.0f) * squash;
  const Matrix latest = MatrixRotationY(30.0f * kRadians) * squash;
  const Matrix blended = BlendPlacement(previous, latest, 0.5f);
  const Matrix expected = MatrixRotationY(15.0f * kRadians) * squash;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      // A plain average of entries 30 degrees apart would shrink the turned rows by cos 15,
      // leaving the first entry about 0.04 off, well outside this tolerance.
      EXPECT_NEAR(blended.m[row][column], expected.m[row][column], 2e-3f) << row << "," << column;
    }
  }
}

}  // namespace
