#pragma once
#include <cstdint>

#include "stage/items.h"

// The per-frame effects of the sign and billboard passes.
struct SignState {
  float miniBallBurstTimer[kMiniBallCapacity] = {};
  float pinBurstTimer[kPinCapacity] = {};
  float knifeBurstTimer[kKnifeCapacity] = {};
  float audienceBob[kAudienceCount] = {};
  std::int32_t audienceBobCounter = 0;
};
