/*
 * Works out the view and projection for the title, stage select, intro and play in two halves. The
 * title and intro steps copy the current value into game.shown before advancing it in game.flow;
 * the camera functions build matrices from the StepShown they are handed and leave the game
 * unchanged.
 */
#include "flow/camera.h"

#include "flow/state_table.h"

namespace {
constexpr float kFieldOfView = 1.0471976f;
constexpr float kAspect = 1.3333334f;
constexpr float kNearPlane = 1.0f;
constexpr float kSceneFarPlane = 1000.0f;
constexpr float kPlayFarPlane = 2500.0f;
constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};

CameraMatrices LookAt(const Vec3& eye, const Vec3& target, float farPlane) {
  return CameraMatrices{MatrixLookAtLH(eye, target, kUp),
                        MatrixPerspectiveFovLH(kFieldOfView, kAspect, kNearPlane, farPlane)};
}
}  // namespace

void StepTitleCamera(Game& game) {
  FlowState& flow = game.flow;
  game.shown.titleCameraAngle = flow.titleCameraAngle;
  flow.titleCameraAngle += 1.0f;
  if (flow.titleCameraAngle >= 360.0f) flow.titleCameraAngle = 0.0f;
}

void StepStageSelectCamera(Game& game) {
  // Readies the next intro: an offset left at 30 with introRising set would end it on its first
  // step.
  game.flow.introOffset = 0.0f;
  game.flow.introRising = false;
}

// Backs away and up for 40 steps, then swoops in until the offset reaches 30.
void StepStageIntroCamera(Game& game) {
  FlowState& flow = game.flow;
  game.shown.introOffset = flow.introOffset;
  if (flow.introOffset <= -20.0f) {
    flow.introRising = true;
    flow.introOffset += 0.25f;
  } else if (flow.introRising) {
    flow.introOffset += 0.25f;
  } else {
    flow.introOffset -= 0.5f;
  }
  // From -20 the climb by 0.25 takes 200 steps, so the intro lasts 240 in all.
  if (flow.introOffset >= 30.0f) EnterState(game, GameState::Playing);
}

// Trails the ball by the placement five steps back, before this step's is recorded.
void StepPlayCamera(Game& game) {
  game.shown.trailedPlacement = game.playerExtras.placementHistory[4];
}

CameraMatrices TitleCamera(const Game&, const StepShown& shown) {
  const Matrix orbit = MatrixRotationY(shown.titleCameraAngle * kDegreesToRadians);
  // Eye and target turn together, the eye circling at radius 6 and height 2.
  const Vec3 eye = Vec3TransformCoord(Vec3{}, MatrixTranslation(0.0f, 2.0f, 6.0f) * orbit);
  const Vec3 target = Vec3TransformCoord(Vec3{-2.0f, 4.0f, 0.0f}, orbit);
  return LookAt(eye, target, kSceneFarPlane);
}

CameraMatrices StageSelectCamera(const Game&, const StepShown&) {
  return LookAt(Vec3{0.0f, 50.0f, -50.0f}, Vec3{}, kSceneFarPlane);
}

CameraMatrices StageIntroCamera(const Game&, const StepShown& shown) {
  const float offset = shown.introOffset;
  // Offset 0 gives (0, 50, -50), the stage select eye, so the intro starts without a jump; -20
  // gives (0, 60, -70) and 30 gives (0, 35, -20).
  return LookAt(Vec3{0.0f, 50.0f - 0.5f * offset, offset - 50.0f}, Vec3{}, kSceneFarPlane);
}

CameraMatrices PlayCamera(const Game&, const StepShown& shown) {
  const Matrix& placement = shown.trailedPlacement;
  // Both points are in the placement's own space, so the view turns with it.
  const Vec3 eye = Vec3TransformCoord(Vec3{0.0f, 6.0f, -10.0f}, placement);
  const Vec3 target = Vec3TransformCoord(Vec3{0.0f, 2.0f, 0.0f}, placement);
  return LookAt(eye, target, kPlayFarPlane);
}
