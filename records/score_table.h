#pragma once
#include <cstdint>

struct ScoreTable {
  std::int32_t fastestTime[3] = {};  // hundredths of a second
  std::int32_t highScore[3] = {};
};
