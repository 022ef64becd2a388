#pragma once
#include <cstdint>

#include "assets/mesh_model.h"
#include "platform/math.h"
#include "stage/ball_kind.h"


// The performer riding its ball.
struct Player {
  MeshModel ballMesh[4];
  MeshModel riderMesh[2];  // the body, and the one limb drawn for each arm and leg
  MeshModel wingMesh[2];   // left, right: shown on the winged ball
  Vec3 position{0.0f, 1.5f, -30.0f};
  Vec3 riderPosition{0.0f, 1.5f, -30.0f};
  Matrix spinMatrix = MatrixIdentity();
  float pickupRadius = 1.0f;
  float groundDistance = 0.0f;
  float shadowScale = 0.0f;
  BallKind ballKind = BallKind::Normal;
  // Double so the 0.02 steps add up to exactly the top speed and back to 0.
  double speed = 0.0;
  float spinAngle = 0.0f;
  Vec3 velocity;
  Matrix headingMatrix = MatrixIdentity();
  float heading = 0.0f;
  bool airborne = false;
  float verticalSpeed = 0.0f;
  // Double so eight 0.01 steps reach 0.08 and the ball turns there.
  double idleSway = 0.0;
  bool idleSwayBack = false;
  bool hopping = false;
  float hopDistance = 0.0f;
  bool rebounding = false;
};

// Values that belong to the player but live outside its record.
struct PlayerExtras {
  bool uTurnLatch = false;
  bool jumpInProgress = false;
  // Drawing animation. Double so eleven 0.05 steps reach 0.55 on both sides.
  double squash = 0.0;
  bool squashShrinking = false;
  float armAngle = 45.0f;
  bool armLowering = false;
  float legAngle = 0.0f;
  bool legBack = false;
  float wingAngle = 0.0f;
  bool wingDown = false;
  // Newest first: what the trailing camera and the billboards follow.
  Matrix placementHistory[5];
  Matrix headingHistory[5];
};
