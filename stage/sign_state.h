#pragma once
#include <cstdint>

#include "platform/graphics_types.h"
#include "stage/items.h"

// The shared quad and the per-frame effects of the sign and billboard passes.
struct SignState {
  SignVertex signQuad[4];
  Matrix signWorld = MatrixIdentity();
  float miniBallBurstTimer[kMiniBallCapacity] = {};
  float pinBurstTimer[kPinCapacity] = {};
  float knifeBurstTimer[kKnifeCapacity] = {};
  float audienceBob[kAudienceCount] = {};
  std::int32_t audienceBobCounter = 0;
};
