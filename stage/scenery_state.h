#pragma once
#include <cstdint>

#include "platform/math.h"

// The stage-select row: at rest, or sliding to the previous or next stage.
// The values are fixed.
enum class SelectSlide : std::int32_t {
  AtRest = 0,
  ToPrevious = 4,
  ToNext = 5,
};

struct SceneryState {
  std::int32_t selectedStage = 0;
  SelectSlide selectSlide = SelectSlide::AtRest;
  std::int32_t selectScroll = 0;
  float selectSpin = 0.0f;
};
