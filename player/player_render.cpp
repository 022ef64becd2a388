/*
 * Builds the world matrices of the performer's parts, draws them and moves their animation on by
 * one step per DrawPlayer call. The ball is placed first, because its heading matrix and
 * translation are reused for the rider, the limbs, the wings and the history. Angles, squash and
 * swing directions live in PlayerExtras and carry over from draw to draw. PushPlayerHistory reads
 * the matrices as they stand, so calling it after DrawPlayer records the place just drawn.
 */
#include "player/player_render.h"

namespace {
constexpr float kPi = 3.14159265f;
constexpr int kHistoryLength = 5;
constexpr double kSquashStep = 0.05;
constexpr double kSquashTurn = 0.5;

Matrix RotationXDegrees(float degrees) { return MatrixRotationX(degrees * kDegreesToRadians); }
Matrix RotationZDegrees(float degrees) { return MatrixRotationZ(degrees * kDegreesToRadians); }

// The ball squashes and stretches only while it is in the air.
void AnimateSquash(Player& player, PlayerExtras& extras) {
  if (player.airborne == 0) {
    // The squash value and its direction are kept while on the ground, so the next flight goes on
    // from where the last one stopped.
    player.squashMatrix = MatrixScaling(1.0f, 1.0f, 1.0f);
    return;
  }
  extras.squash += extras.squashShrinking == 0 ? kSquashStep : -kSquashStep;
  // Tested after the step, so the squash can pass 0.5 by up to one step: at 0.55 the ball is 1.55
  // wide and 0.45 high before it turns back.
  if (extras.squash > kSquashTurn) {
    extras.squashShrinking = 1;
  } else if (extras.squash < -kSquashTurn) {
    extras.squashShrinking = 0;
  }
  const float squash = static_cast<float>(extras.squash);
  player.squashMatrix = MatrixScaling(1.0f + squash, 1.0f - squash, 1.0f + squash);
}

void PlaceBall(Player& player) {
  player.headingMatrix = MatrixRotationY(player.heading * kDegreesToRadians);
  player.ballTranslation = MatrixTranslation(player.position);
  // Factors apply from left to right: spin and heading turn the ball about its centre, the squash
  // then works along the world's axes, and the move comes last. Squashing before the spin would
  // make the flattened side roll with the ball.
  player.ballWorld = player.spinMatrix * player.headingMatrix * player.squashMatrix * player.ballTranslation;
}

void PlacePerformer(Player& player, const PlayerExtras& extras) {
  const Vec3& rider = player.riderPosition;
  player.riderTranslation = MatrixTranslation(rider.x, rider.y + 1.0f, rider.z);
  player.riderWorld = player.headingMatrix * player.riderTranslation;

  player.leftArmRotation = RotationZDegrees(extras.armAngle);
  player.leftArmOffset = MatrixTranslation(-0.1f, 1.5f, 0.0f);
  // Rotating before the offset turns the arm about its own mesh origin; the other order would
  // swing it around the rider's.
  player.leftArmWorld = player.leftArmRotation * player.leftArmOffset * player.riderWorld;
  player.rightArmRotation = RotationZDegrees(-extras.armAngle);
  player.rightArmOffset = MatrixTranslation(0.1f, 1.5f, 0.0f);
  player.rightArmWorld = player.rightArmRotation * player.rightArmOffset * player.riderWorld;

  // The limb mesh hangs down for the legs, and the legs swing opposite ways.
  player.leftLegFlip = MatrixRotationZ(kPi);
  player.leftLegOffset = MatrixTranslation(-0.15f, 0.7f, 0.0f);
  player.leftLegWorld = player.leftLegFlip * RotationXDegrees(extras.legAngle) *
                        player.leftLegOffset * player.riderWorld;
  player.rightLegFlip = MatrixRotationZ(kPi);
  player.rightLegOffset = MatrixTranslation(0.15f, 0.7f, 0.0f);
  player.rightLegWorld = player.rightLegFlip * RotationXDegrees(-extras.legAngle) *
                         player.rightLegOffset * player.riderWorld;
}

void SwingLimbs(const Player& player, PlayerExtras& extras) {
  const float speed = static_cast<float>(player.speed);
  // The direction is chosen from the angle the last call left, then the step is added, so a bound
  // can be passed by one step. At speed 0.5 the step is 3.5: a rising 89 becomes 92.5, and the
  // next call lowers it to 89.
  if (extras.armAngle <= 45.0f) {
    extras.armLowering = 0;
  } else if (extras.armAngle >= 90.0f) {
    extras.armLowering = 1;
  }
  const float armStep = 1.0f + 5.0f * speed;
  extras.armAngle += extras.armLowering == 0 ? armStep : -armStep;

  if (extras.legAngle <= -20.0f) {
    extras.legBack = 0;
  } else if (extras.legAngle >= 20.0f) {
    extras.legBack = 1;
  }
  const float legStep = 1.0f + 2.0f * speed;
  extras.legAngle += extras.legBack == 0 ? legStep : -legStep;
}

void DrawAt(GraphicsDevice& device, const Matrix& world, const MeshModel& model) {
  device.SetTransform(TransformKind::World, world);
  DrawMeshModel(device, model);
}

// The wings hang on the ball's centre and spread with its squash.
void DrawWings(GraphicsDevice& device, const Player& player, PlayerExtras& extras) {
  const bool inAir = player.airborne != 0;
  const float spread = inAir ? static_cast<float>(extras.squash) : 0.0f;
  const Matrix placement = player.headingMatrix * player.ballTranslation;

  const Matrix leftRotation = RotationZDegrees(extras.wingAngle);
  const float step = inAir ? 5.0f : 1.0f;
  const float bound = inAir ? 30.0f : 15.0f;
  extras.wingAngle += extras.wingDown == 0 ? step : -step;
  // Landing can leave the angle outside the smaller bound. From 28 and rising, the ground step
  // gives 29, which is above 15, so the wing turns and comes down one degree a draw instead of
  // jumping.
  if (extras.wingAngle > bound) {
    extras.wingDown = 1;
  } else if (extras.wingAngle < -bound) {
    extras.wingDown = 0;
  }

  const Matrix leftOffset = MatrixTranslation(-1.2f - spread, 0.0f, 0.0f);
  DrawAt(device, leftRotation * leftOffset * placement, player.featherMesh[0]);
  const Matrix rightRotation = RotationZDegrees(-extras.wingAngle);
  const Matrix rightOffset = MatrixTranslation(1.2f + spread, 0.0f, 0.0f);
  DrawAt(device, rightRotation * rightOffset * placement, player.featherMesh[1]);
}
}  // namespace

void DrawPlayer(Game& game) {
  Player& player = game.player;
  PlayerExtras& extras = game.playerExtras;
  GraphicsDevice& device = game.Graphics();

  AnimateSquash(player, extras);
  PlaceBall(player);
  device.SetLighting(true);
  device.SetTexture(kNoTexture);
  DrawAt(device, player.ballWorld, player.ballMesh[player.ballKind]);

  PlacePerformer(player, extras);
  // Runs after the limb matrices are built, so this step shows in the next draw.
  SwingLimbs(player, extras);
  DrawAt(device, player.riderWorld, player.charaMesh[0]);
  DrawAt(device, player.leftArmWorld, player.charaMesh[1]);
  DrawAt(device, player.rightArmWorld, player.charaMesh[1]);
  DrawAt(device, player.leftLegWorld, player.charaMesh[1]);
  DrawAt(device, player.rightLegWorld, player.charaMesh[1]);

  if (player.ballKind == BallWinged) DrawWings(device, player, extras);
}

void PushPlayerHistory(Game& game) {
  PlayerExtras& extras = game.playerExtras;
  const Player& player = game.player;
  // Goes from the oldest entry to the newest; the other way round, entry 0 would be copied into
  // all of them.
  for (int i = kHistoryLength - 1; i > 0; --i) {
    extras.placementHistory[i] = extras.placementHistory[i - 1];
    extras.headingHistory[i] = extras.headingHistory[i - 1];
  }
  // Leaves out spin and squash, so whatever reads the history does not roll or stretch with the
  // ball.
  extras.placementHistory[0] = player.headingMatrix * player.ballTranslation;
  extras.headingHistory[0] = player.headingMatrix;
}
