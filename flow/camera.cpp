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

// Trails the ball by the five drawn frames of the placement history.
CameraMatrices FollowPlayer(const Game& game) {
  const Matrix& placement = game.playerExtras.placementHistory[4];
  const Vec3 eye = Vec3TransformCoord(Vec3{0.0f, 6.0f, -10.0f}, placement);
  const Vec3 target = Vec3TransformCoord(Vec3{0.0f, 2.0f, 0.0f}, placement);
  return LookAt(eye, target, kPlayFarPlane);
}
}  // namespace

CameraMatrices TitleCamera(Game& game) {
  FlowState& flow = game.flow;
  const Matrix orbit = MatrixRotationY(flow.titleCameraAngle * kDegreesToRadians);
  const Vec3 eye = Vec3TransformCoord(Vec3{}, MatrixTranslation(0.0f, 2.0f, 6.0f) * orbit);
  const Vec3 target = Vec3TransformCoord(Vec3{-2.0f, 4.0f, 0.0f}, orbit);
  flow.titleCameraAngle += 1.0f;
  if (flow.titleCameraAngle >= 360.0f) flow.titleCameraAngle = 0.0f;
  return LookAt(eye, target, kSceneFarPlane);
}

CameraMatrices StageSelectCamera(Game& game) {
  game.flow.introOffset = 0.0f;
  game.flow.introRising = 0;
  return LookAt(Vec3{0.0f, 50.0f, -50.0f}, Vec3{}, kSceneFarPlane);
}

// Backs away and up for 40 frames, then swoops in until the offset reaches 30.
CameraMatrices StageIntroCamera(Game& game) {
  FlowState& flow = game.flow;
  const float offset = flow.introOffset;
  const CameraMatrices camera =
      LookAt(Vec3{0.0f, 50.0f - 0.5f * offset, offset - 50.0f}, Vec3{}, kSceneFarPlane);
  if (offset <= -20.0f) {
    flow.introRising = 1;
    flow.introOffset += 0.25f;
  } else if (flow.introRising != 0) {
    flow.introOffset += 0.25f;
  } else {
    flow.introOffset -= 0.5f;
  }
  if (flow.introOffset >= 30.0f) EnterState(game, GameState::Playing);
  return camera;
}

CameraMatrices PlayCamera(Game& game) { return FollowPlayer(game); }
