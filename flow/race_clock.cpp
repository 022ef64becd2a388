#include "flow/race_clock.h"

// Placeholder until this module is written.
void UpdateRaceClock(Game&, int) {}
bool InsideGoalBox(int, float, float) { return false; }
