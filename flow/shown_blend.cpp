/*
 * Builds the picture for a moment between two steps. BlendShown starts from a copy of the latest
 * step and overwrites only the parts that can be blended, so whatever it skips shows the latest
 * values. Camera and scene are judged apart, each by its own state, and placements are also tested
 * for jumps. Matrices are blended element by element and their rotation rows then brought back to
 * length.
 */
#include "flow/shown_blend.h"

#include <cmath>

namespace {
// Further than the fastest ball or the trailing camera goes in one step.
constexpr float kLargestStepMove = 20.0f;

float Blend(float previous, float latest, float fraction) {
  return previous + (latest - previous) * fraction;
}

float RowLength(const Matrix& matrix, int row) {
  const float* r = matrix.m[row];
  return std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
}

bool PoseJumped(const PlayerPose& previous, const PlayerPose& latest) {
  // Ball and rider decide for the whole pose; the limbs and wings are not tested but follow that
  // choice.
  return PlacementJumped(previous.ball, latest.ball) || PlacementJumped(previous.rider, latest.rider);
}

PlayerPose BlendPose(const PlayerPose& previous, const PlayerPose& latest, float fraction) {
  PlayerPose out;
  out.ball = BlendPlacement(previous.ball, latest.ball, fraction);
  out.rider = BlendPlacement(previous.rider, latest.rider, fraction);
  out.leftArm = BlendPlacement(previous.leftArm, latest.leftArm, fraction);
  out.rightArm = BlendPlacement(previous.rightArm, latest.rightArm, fraction);
  out.leftLeg = BlendPlacement(previous.leftLeg, latest.leftLeg, fraction);
  out.rightLeg = BlendPlacement(previous.rightLeg, latest.rightLeg, fraction);
  out.leftWing = BlendPlacement(previous.leftWing, latest.leftWing, fraction);
  out.rightWing = BlendPlacement(previous.rightWing, latest.rightWing, fraction);
  return out;
}
}  // namespace

float BlendAngle(float previous, float latest, float fraction) {
  float turn = latest - previous;
  // From 350 to 10 the plain difference is -340, which becomes 20, so halfway is 360 and wraps to
  // 0. One correction each way is enough only for angles already within one circle.
  if (turn > 180.0f) turn -= 360.0f;
  if (turn < -180.0f) turn += 360.0f;
  float angle = previous + turn * fraction;
  if (angle >= 360.0f) angle -= 360.0f;
  if (angle < 0.0f) angle += 360.0f;
  return angle;
}

Matrix BlendPlacement(const Matrix& previous, const Matrix& latest, float fraction) {
  Matrix out;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      out.m[row][column] = Blend(previous.m[row][column], latest.m[row][column], fraction);
    }
  }
  for (int row = 0; row < 3; ++row) {
    // Blending two unit rows 60 degrees apart halfway gives a length of about 0.87; the scale of
    // about 1.15 brings it back to 1.
    const float length = RowLength(out, row);
    // A row of no length has no direction to restore, and dividing by it would fail.
    if (length <= 0.0f) continue;
    const float scale = Blend(RowLength(previous, row), RowLength(latest, row), fraction) / length;
    for (int column = 0; column < 3; ++column) out.m[row][column] *= scale;
  }
  return out;
}

bool PlacementJumped(const Matrix& previous, const Matrix& latest) {
  const float dx = latest.m[3][0] - previous.m[3][0];
  const float dy = latest.m[3][1] - previous.m[3][1];
  const float dz = latest.m[3][2] - previous.m[3][2];
  // Compared as squares, 400 for a move of 20. The negated test also counts a NaN as a jump, since
  // comparisons with NaN are false.
  if (!(dx * dx + dy * dy + dz * dz <= kLargestStepMove * kLargestStepMove)) return true;
  for (int row = 0; row < 3; ++row) {
    const float* a = previous.m[row];
    const float* b = latest.m[row];
    // The dot product of a row with its earlier self is positive only below a quarter turn; a row
    // of zeros fails as well.
    if (!(a[0] * b[0] + a[1] * b[1] + a[2] * b[2] > 0.0f)) return true;
  }
  return false;
}

void BlendShown(const StepShown& previous, const StepShown& latest, float fraction, StepShown& out) {
  // This overwrites out before previous is read, so out must not be the same object as previous.
  out = latest;
  if (previous.cameraState == latest.cameraState) {
    out.titleCameraAngle = BlendAngle(previous.titleCameraAngle, latest.titleCameraAngle, fraction);
    out.introOffset = Blend(previous.introOffset, latest.introOffset, fraction);
    if (!PlacementJumped(previous.trailedPlacement, latest.trailedPlacement)) {
      out.trailedPlacement = BlendPlacement(previous.trailedPlacement, latest.trailedPlacement, fraction);
    }
  }
  // The camera's values above are already blended by now, as its state may have stayed while the
  // scene's changed.
  if (previous.sceneState != latest.sceneState) return;
  if (!PoseJumped(previous.player, latest.player)) {
    out.player = BlendPose(previous.player, latest.player, fraction);
  }
  if (!PoseJumped(previous.ghost, latest.ghost)) {
    out.ghost = BlendPose(previous.ghost, latest.ghost, fraction);
  }
  out.selectSpin = BlendAngle(previous.selectSpin, latest.selectSpin, fraction);
  if (!PlacementJumped(previous.billboardHeading, latest.billboardHeading)) {
    out.billboardHeading = BlendPlacement(previous.billboardHeading, latest.billboardHeading, fraction);
  }
  for (int wall = 0; wall < kWallCount; ++wall) {
    const WallPicture& before = previous.walls[wall];
    WallPicture& shown = out.walls[wall];
    // A wall that broke or was restored between the steps keeps the latest offsets, so its pieces
    // do not slide between the two states.
    if (before.broken != shown.broken) continue;
    for (int piece = 0; piece < kWallPieceCount; ++piece) {
      const Vec3& a = before.pieceOffset[piece];
      const Vec3& b = latest.walls[wall].pieceOffset[piece];
      shown.pieceOffset[piece] =
          Vec3{Blend(a.x, b.x, fraction), Blend(a.y, b.y, fraction), Blend(a.z, b.z, fraction)};
    }
  }
  out.standEffectAngle = BlendAngle(previous.standEffectAngle, latest.standEffectAngle, fraction);
  for (int i = 0; i < kAudienceCount; ++i) {
    out.audienceBob[i] = Blend(previous.audienceBob[i], latest.audienceBob[i], fraction);
  }
}
