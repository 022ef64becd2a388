#pragma once
#include "platform/math.h"

// Where each part of the performer is drawn after a step.
struct PlayerPose {
  Matrix ball;
  Matrix rider;
  Matrix leftArm;
  Matrix rightArm;
  Matrix leftLeg;
  Matrix rightLeg;
  Matrix leftWing;
  Matrix rightWing;
};
