#pragma once
#include <cstdint>

#include "platform/math.h"

struct SceneryState {
  std::int32_t selectedStage = 0;
  std::int32_t selectSlide = 0;  // 0 at rest, 5 sliding right, 4 sliding left
  std::int32_t selectScroll = 0;
  float selectSpin = 0.0f;
};
