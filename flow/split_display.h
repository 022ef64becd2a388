#pragma once
#include <cstdint>

#include "game/game.h"

// A time or a difference as the race clock reads: seconds, a point and two
// digits of hundredths ("23.45", "65.20"), in a fixed buffer.
struct SplitText {
  char text[16] = {};
};

// A difference to the record run's time: its text with the sign ("-0.42",
// "+0.13", level "0.00") and the colour it is drawn in (0xRRGGBB).
struct SplitDifference {
  SplitText text;
  std::uint32_t rgb = 0;
};

constexpr std::uint32_t kFasterGreen = 0x48e848u;
constexpr std::uint32_t kSlowerRed = 0xff5040u;

void FormatSplitTime(SplitText& out, std::int32_t hundredths);
SplitDifference DescribeDifference(std::int32_t hundredths);

// Steps a split notice fades over before it goes.
constexpr std::int32_t kSplitFadeSteps = 20;

// In play: the split point just passed, its time and the difference, for
// as long as the notice lasts; above the play bar, in the middle.
void DrawSplitNotice(const Game& game);
// On the result panel: a row for each split point the run passed, in the
// corner left of the title.
void DrawSplitList(const Game& game);
// On stage select, under the fastest time: the sum of the stage's best
// segments, once each of them has been ridden.
void DrawBestPossibleTime(const Game& game, int stage);
