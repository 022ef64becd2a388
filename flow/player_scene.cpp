/*
 * Animates a performer and its ball and draws them from the resulting matrices. StepPose turns the
 * player's position, heading and animation counters into a PlayerPose, and DrawPerformer draws
 * that pose with the player's meshes. The counters live in PlayerExtras and carry over from step
 * to step. The history keeps the last five placements, newest first.
 */
#include "flow/player_scene.h"

namespace {
constexpr float kPi = 3.14159265f;
constexpr int kHistoryLength = 5;
constexpr double kSquashStep = 0.05;
constexpr double kSquashTurn = 0.5;

Matrix RotationXDegrees(float degrees) { return MatrixRotationX(degrees * kDegreesToRadians); }
Matrix RotationZDegrees(float degrees) { return MatrixRotationZ(degrees * kDegreesToRadians); }

// The ball squashes and stretches only while it is in the air.
Matrix AnimateSquash(const Player& player, PlayerExtras& extras) {
  // On the ground the ball keeps its plain shape, but extras.squash holds its value, so the next
  // jump goes on from there.
  if (!player.airborne) return MatrixScaling(1.0f, 1.0f, 1.0f);
  extras.squash += !extras.squashShrinking ? kSquashStep : -kSquashStep;
  // The direction turns only after the limit is passed, so squash can reach about 0.55. The ball
  // is then 1.55 wide and 0.45 high, and the height factor never gets to zero.
  if (extras.squash > kSquashTurn) {
    extras.squashShrinking = true;
  } else if (extras.squash < -kSquashTurn) {
    extras.squashShrinking = false;
  }
  const float squash = static_cast<float>(extras.squash);
  return MatrixScaling(1.0f + squash, 1.0f - squash, 1.0f + squash);
}

void PlacePerformer(const Player& player, const PlayerExtras& extras, PlayerPose& pose) {
  const Vec3& rider = player.riderPosition;
  // Must be set first, as every limb below is placed relative to it. In each product the limb
  // turns about its own origin, moves to its joint and then follows the rider.
  pose.rider = player.headingMatrix * MatrixTranslation(rider.x, rider.y + 1.0f, rider.z);
  pose.leftArm = RotationZDegrees(extras.armAngle) * MatrixTranslation(-0.1f, 1.5f, 0.0f) * pose.rider;
  pose.rightArm =
      RotationZDegrees(-extras.armAngle) * MatrixTranslation(0.1f, 1.5f, 0.0f) * pose.rider;
  // The limb mesh hangs down for the legs, and the legs swing opposite ways.
  pose.leftLeg = MatrixRotationZ(kPi) * RotationXDegrees(extras.legAngle) *
                 MatrixTranslation(-0.15f, 0.7f, 0.0f) * pose.rider;
  pose.rightLeg = MatrixRotationZ(kPi) * RotationXDegrees(-extras.legAngle) *
                  MatrixTranslation(0.15f, 0.7f, 0.0f) * pose.rider;
}

void SwingLimbs(const Player& player, PlayerExtras& extras) {
  const float speed = static_cast<float>(player.speed);
  // The limit is tested before the step, so an angle may overshoot by one step and come back. At
  // speed 1 the arm step is 6: an arm rising from 88 goes to 94, then turns and returns to 88.
  if (extras.armAngle <= 45.0f) {
    extras.armLowering = false;
  } else if (extras.armAngle >= 90.0f) {
    extras.armLowering = true;
  }
  const float armStep = 1.0f + 5.0f * speed;
  extras.armAngle += !extras.armLowering ? armStep : -armStep;

  if (extras.legAngle <= -20.0f) {
    extras.legBack = false;
  } else if (extras.legAngle >= 20.0f) {
    extras.legBack = true;
  }
  // Standing still the legs still move 1 degree a step, and at speed 1 they move 3.
  const float legStep = 1.0f + 2.0f * speed;
  extras.legAngle += !extras.legBack ? legStep : -legStep;
}

// The wings hang on the ball's centre and spread with its squash; the left
// one is placed before the flap moves on, the right one after.
void FlapWings(const Player& player, PlayerExtras& extras, PlayerPose& pose) {
  const bool inAir = player.airborne;
  // Squash keeps its last value on the ground, so it must be ignored there or the wings would stay
  // apart from an unstretched ball.
  const float spread = inAir ? static_cast<float>(extras.squash) : 0.0f;
  const Matrix placement = player.headingMatrix * MatrixTranslation(player.position);

  const Matrix leftRotation = RotationZDegrees(extras.wingAngle);
  const float step = inAir ? 5.0f : 1.0f;
  // A ball that lands with its wings beyond 15 degrees is over the smaller bound at once, so they
  // turn back and close at 1 degree a step instead of jumping.
  const float bound = inAir ? 30.0f : 15.0f;
  extras.wingAngle += !extras.wingDown ? step : -step;
  if (extras.wingAngle > bound) {
    extras.wingDown = true;
  } else if (extras.wingAngle < -bound) {
    extras.wingDown = false;
  }
  pose.leftWing = leftRotation * MatrixTranslation(-1.2f - spread, 0.0f, 0.0f) * placement;
  pose.rightWing =
      RotationZDegrees(-extras.wingAngle) * MatrixTranslation(1.2f + spread, 0.0f, 0.0f) * placement;
}

// Opacity 1 draws the materials as they are; below it every subset is faded.
void DrawAt(GraphicsDevice& device, const Matrix& world, const MeshModel& model, float opacity) {
  device.SetTransform(TransformKind::World, world);
  if (opacity >= 1.0f) {
    DrawMeshModel(device, model);
    return;
  }
  // Checked before the material and texture arrays are read.
  if (model.Empty()) return;
  for (std::uint32_t i = 0; i < model.materialCount; ++i) {
    // A copy, because the mesh is shared between draws and its own alpha must stay as it is.
    Material faded = model.materials[i];
    faded.diffuse.a *= opacity;
    device.SetMaterial(faded);
    device.SetTexture(model.textures[i]);
    device.DrawMeshSubset(model.mesh, static_cast<int>(i));
  }
}
}  // namespace

void StepPose(Player& player, PlayerExtras& extras, PlayerPose& pose) {
  // The order matters. The squash comes first because the ball and the wings use it, and the
  // heading matrix comes before everything placed with it. The limbs are placed before SwingLimbs,
  // so the pose shows the angles left by the previous step.
  const Matrix squash = AnimateSquash(player, extras);
  player.headingMatrix = MatrixRotationY(player.heading * kDegreesToRadians);
  pose.ball = player.spinMatrix * player.headingMatrix * squash * MatrixTranslation(player.position);
  PlacePerformer(player, extras, pose);
  SwingLimbs(player, extras);
  if (player.ballKind == BallKind::Winged) FlapWings(player, extras, pose);
}

void StepPlayerPose(Game& game) { StepPose(game.player, game.playerExtras, game.shown.player); }

void DrawPerformer(GraphicsDevice& device, const Player& meshes, BallKind kind,
                   const PlayerPose& pose, float opacity) {
  device.SetLighting(true);
  device.SetTexture(kNoTexture);
  DrawAt(device, pose.ball, meshes.ballMesh[IndexOf(kind)], opacity);
  DrawAt(device, pose.rider, meshes.riderMesh[0], opacity);
  // Both arms and both legs use the same limb mesh; only their matrices differ.
  DrawAt(device, pose.leftArm, meshes.riderMesh[1], opacity);
  DrawAt(device, pose.rightArm, meshes.riderMesh[1], opacity);
  DrawAt(device, pose.leftLeg, meshes.riderMesh[1], opacity);
  DrawAt(device, pose.rightLeg, meshes.riderMesh[1], opacity);
  if (kind == BallKind::Winged) {
    DrawAt(device, pose.leftWing, meshes.wingMesh[0], opacity);
    DrawAt(device, pose.rightWing, meshes.wingMesh[1], opacity);
  }
}

void DrawPlayer(const Game& game) {
  DrawPerformer(game.Graphics(), game.player, game.player.ballKind, game.picture.player, 1.0f);
}

void PushPlayerHistory(Game& game) {
  PlayerExtras& extras = game.playerExtras;
  const Player& player = game.player;
  // Runs from the oldest entry down so that each is copied before it is overwritten; the other
  // direction would fill the history with entry 0.
  for (int i = kHistoryLength - 1; i > 0; --i) {
    extras.placementHistory[i] = extras.placementHistory[i - 1];
    extras.headingHistory[i] = extras.headingHistory[i - 1];
  }
  // Uses the heading matrix last set by StepPose, and leaves out the ball's spin and squash.
  extras.placementHistory[0] = player.headingMatrix * MatrixTranslation(player.position);
  extras.headingHistory[0] = player.headingMatrix;
}
