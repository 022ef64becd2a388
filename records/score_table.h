#pragma once
#include <cstdint>

struct ScoreTable {
  std::int32_t fastestTime[3] = {};  // hundredths of a second
  std::int32_t highScore[3] = {};
  // The file existed but could not be read: the records on disk are unknown,
  // so saving would lose them.
  bool fileUnreadable = false;
};
