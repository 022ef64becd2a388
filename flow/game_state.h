/*
 * Numbers the game's states from 0 to 6 as 32-bit integers.
 */
#pragma once
#include <cstdint>

enum GameState : std::int32_t {
  Title = 0,
  TitleFadeOut = 1,
  StageSelect = 2,
  StageIntro = 3,
  Playing = 4,
  Goal = 5,
  Result = 6,
};
