#pragma once
#include <cstdint>

// The screens in their cycle; the values are fixed.
enum class GameState : std::int32_t {
  Title = 0,
  TitleFadeOut = 1,
  StageSelect = 2,
  StageIntro = 3,
  Playing = 4,
  Goal = 5,
  Result = 6,
};
