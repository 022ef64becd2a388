#pragma once
#include "game/game.h"

// Reads the update clock, which stands still while the game is away (a panel
// open, the window inactive or hidden): only play is timed.
void UpdateRaceClock(Game& game, int stage);
// One update of a race clock for a ball at position, nowMs on the update clock.
void AdvanceRaceClock(RaceClock& clock, const Vec3& position, int stage, std::uint32_t nowMs);
// What the clock shows, in hundredths of a second.
constexpr std::int32_t RaceHundredths(const RaceClock& clock) {
  return clock.clockSeconds * 100 + clock.clockTenths * 10 + clock.clockHundredths;
}
bool InsideGoalBox(int stage, float x, float z);
