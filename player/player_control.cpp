/*
 * Turns one frame's buttons into motion. Speed and heading become a velocity, which moves ball and
 * rider together; jumps and gravity then act on the height. The state carries over between updates
 * in Player and PlayerExtras, and the physics step that follows corrects the position and sets the
 * airborne and rebounding flags read here.
 */
#include "player/player_control.h"

#include <cmath>

#include "stage/shadow_scale.h"

namespace {
constexpr double kAcceleration = 0.02;
constexpr double kHeavyAcceleration = 0.01;
constexpr double kDrag = 0.02;
constexpr double kTopSpeed = 1.5;
constexpr double kFastTopSpeed = 1.8;
constexpr float kGravity = 0.04f;
constexpr float kFallLimit = -1.0f;
constexpr float kJumpImpulse = 1.0f;
constexpr float kHighJumpImpulse = 1.4f;
constexpr double kSwayStep = 0.01;
constexpr double kSwayLimit = 0.08;
constexpr float kHopStep = 0.1f;

// Rocking in place reads no keys and has no jump and no gravity.
bool KeysAreRead(ControlScope scope) { return scope != ControlScope::RockInPlace; }

// Snaps to the other end and drops the excess: 367 becomes 0, not 7, and -3 becomes 360.
float WrapDegrees(float angle) {
  if (angle > 360.0f) return 0.0f;
  if (angle < 0.0f) return 360.0f;
  return angle;
}

// Uses the speed the last update left: 1.5 rolls 17.5 degrees, and 0 rolls none, leaving spinAngle
// to RockWhenStill.
void RollBall(Player& player) {
  const float roll = static_cast<float>(7.0 * player.speed + 7.0);
  if (player.speed > 0.0) {
    player.spinAngle += roll;
  } else if (player.speed < 0.0) {
    player.spinAngle -= roll;
  }
  player.spinAngle = WrapDegrees(player.spinAngle);
  player.spinMatrix = MatrixRotationX(player.spinAngle * kDegreesToRadians);
}

// At rest the ball turns 2.5 degrees an update, at speed 1.5 only 1, and in a rebound at -0.75 it
// turns 6.
void Steer(Player& player, const InputRecord& input) {
  // Turning is quicker the slower the ball goes.
  const double rate = player.speed >= 0.0 ? 2.5 / (player.speed + 1.0) : 1.5 / (player.speed + 1.0);
  if (input.Held(Button::Left)) {
    player.heading -= static_cast<float>(rate);
  } else if (input.Held(Button::Right)) {
    player.heading += static_cast<float>(rate);
  }
  player.heading = WrapDegrees(player.heading);
}

void Throttle(Player& player, const InputRecord& input) {
  if (input.Held(Button::Accelerate)) {
    player.speed += player.ballKind == BallKind::Heavy ? kHeavyAcceleration : kAcceleration;
    // A rebound ends at exactly 0 even with the key held, so forward speed builds only from the
    // next update.
    if (player.rebounding && player.speed >= 0.0) {
      player.speed = 0.0;
      player.rebounding = false;
    }
  } else if (player.rebounding) {
    player.speed += kDrag;
    if (player.speed >= 0.0) {
      player.speed = 0.0;
      player.rebounding = false;
    }
  } else {
    player.speed -= kDrag;
  }
}

void LimitSpeed(Player& player) {
  const double top = player.ballKind == BallKind::Fast ? kFastTopSpeed : kTopSpeed;
  if (player.speed >= top) player.speed = top;
  // Only a rebound may leave the speed negative.
  if (!player.rebounding && player.speed <= 0.0) player.speed = 0.0;
}

// Forward motion along the heading the last drawn frame showed.
Vec3 AlongHeading(const Player& player, float distance) {
  return Vec3TransformCoord(Vec3{0.0f, 0.0f, distance}, player.headingMatrix);
}

// A hopping rider has no steering or throttle; the ball just loses 0.02 an update.
void SteerAndThrottle(Player& player, const InputRecord& input) {
  if (player.hopping) {
    player.speed -= kDrag;
  } else {
    Steer(player, input);
    Throttle(player, input);
  }
  LimitSpeed(player);
  player.velocity = AlongHeading(player, static_cast<float>(player.speed));
}

void RockWhenStill(Player& player) {
  // An exact test works because Throttle and LimitSpeed set the speed to 0 itself.
  if (player.speed != 0.0) return;
  if (!player.idleSwayBack) {
    player.idleSway += kSwayStep;
    player.spinAngle += 2.0f;
  } else {
    player.idleSway -= kSwayStep;
    player.spinAngle -= 2.0f;
  }
  if (player.idleSway <= -kSwayLimit) {
    player.idleSwayBack = false;
  } else if (player.idleSway >= kSwayLimit) {
    player.idleSwayBack = true;
  }
  // Replaces the zero velocity from SteerAndThrottle, so this must run after it and before Move.
  player.velocity = AlongHeading(player, static_cast<float>(player.idleSway));
}

void Move(Player& player) {
  player.position = player.position + player.velocity;
  player.riderPosition = player.riderPosition + player.velocity;
}

void StartJump(Player& player, PlayerExtras& extras, const InputRecord& input) {
  // Reads Held, not Pressed, so a button kept down jumps again on landing.
  if (player.hopping || !input.Held(Button::Jump) || player.airborne) return;
  extras.jumpInProgress = true;
  switch (player.ballKind) {
    case BallKind::Normal:
    case BallKind::Fast:
      player.verticalSpeed = kJumpImpulse;
      player.airborne = true;
      break;
    case BallKind::Winged:
      player.verticalSpeed = kHighJumpImpulse;
      player.airborne = true;
      break;
    default:
      break;  // the heavy ball stays down
  }
}

// Gravity is always on; the ground step zeroes the vertical speed on landing.
void Fall(Player& player) {
  // Moves before gravity acts: an impulse of 1.0 lifts the ball about 13 units over 25 updates.
  player.position.y += player.verticalSpeed;
  player.riderPosition.y += player.verticalSpeed;
  player.verticalSpeed -= kGravity;
  if (player.verticalSpeed <= kFallLimit) player.verticalSpeed = kFallLimit;
}

void CarryRider(Player& player) {
  if (!player.hopping) {
    player.riderPosition = player.position;
    return;
  }
  const float dx = player.position.x - player.riderPosition.x;
  const float dz = player.position.z - player.riderPosition.z;
  const float length = std::sqrt(dx * dx + dz * dz);
  // Past this test length exceeds 0.1, so the divisions below never meet zero.
  if (length > kHopStep) {
    player.riderPosition.x += kHopStep * dx / length;
    player.riderPosition.z += kHopStep * dz / length;
  } else {
    player.hopping = false;
  }
  // Up through the first half of the hop, down through the second.
  if (length > player.hopDistance * 0.5f) {
    player.riderPosition.y += kHopStep;
  } else {
    player.riderPosition.y -= kHopStep;
  }
}

void TurnAbout(Player& player, PlayerExtras& extras, const InputRecord& input) {
  bool& latch = extras.uTurnLatch;
  const bool down = input.Held(Button::Down);
  // The latch allows one turn for each hold of Down. It is set only by a turn, so Down held while
  // slowing turns the ball once it stops.
  if (!down) latch = false;
  if (!down || latch || player.speed != 0.0 || player.airborne) return;
  player.heading += 180.0f;
  if (player.heading > 360.0f) player.heading -= 360.0f;
  latch = true;
}

}  // namespace

void UpdatePlayerControl(Player& player, PlayerExtras& extras, const InputRecord& input,
                         ControlScope scope) {
  const bool keysRead = KeysAreRead(scope);
  RollBall(player);
  if (keysRead) SteerAndThrottle(player, input);
  RockWhenStill(player);
  Move(player);
  if (keysRead) {
    // Jump before Fall: the first rise of 1.0 takes a ball 1.0 above the ground to 2.0, beyond the
    // 1.5 at which SettleOnGround would land it and cancel the jump.
    StartJump(player, extras, input);
    Fall(player);
  }
  // Comes after Move and Fall, since outside a hop it copies the ball's final position.
  CarryRider(player);
  if (scope == ControlScope::Ride) TurnAbout(player, extras, input);
  player.shadowScale = ShadowScaleFor(player.groundDistance);
}
