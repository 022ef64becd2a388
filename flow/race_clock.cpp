/*
 * Times a run by position: the clock starts when the ball reaches the start line's z, runs on the
 * given millisecond count, and stops inside the stage's goal box. A stopped clock ignores further
 * updates until its phase is set back to BeforeStart.
 */
#include "flow/race_clock.h"

namespace {
constexpr float kStartLineZ = 60.0f;

// Bounded on both sides in x but open ended in z, so a fast ball cannot pass beyond it in one
// update.
struct GoalBox {
  float minX;
  float maxX;
  float z;
  bool beyondZ;  // true: z at or beyond the bound; false: z at or before it
};

constexpr GoalBox kGoalBoxes[3] = {
    {-460.0f, -390.0f, -2.0f, false},
    {345.0f, 450.0f, 395.0f, true},
    {-430.0f, -345.0f, -137.0f, false},
};
}  // namespace

bool InsideGoalBox(int stage, float x, float z) {
  if (stage < 0 || stage > 2) return false;
  const GoalBox& box = kGoalBoxes[stage];
  if (x < box.minX || x > box.maxX) return false;
  return box.beyondZ ? z >= box.z : z <= box.z;
}

void UpdateRaceClock(Game& game, int stage) {
  AdvanceRaceClock(game.clock, game.player.position, stage, game.flow.updateClockMs);
}

void AdvanceRaceClock(RaceClock& clock, const Vec3& position, int stage, std::uint32_t nowMs) {
  if (clock.racePhase == RacePhase::BeforeStart && position.z >= kStartLineZ) {
    clock.clockStartMs = nowMs;
    clock.racePhase = RacePhase::Running;
  }
  if (clock.racePhase != RacePhase::Running) return;
  // Returns before the time is taken, so the final reading is that of the update before the goal.
  if (InsideGoalBox(stage, position.x, position.z)) {
    clock.racePhase = RacePhase::Stopped;
    return;
  }
  // Unsigned difference: a wrap of the counter mid-run still gives the true time.
  const std::uint32_t elapsed = nowMs - clock.clockStartMs;
  clock.elapsedMs = static_cast<float>(elapsed);
  // Splits by cutting, not rounding: 12345 ms gives 12 seconds, 3 tenths and 4 hundredths.
  const std::int64_t ms = static_cast<std::int64_t>(clock.elapsedMs);
  clock.clockSeconds = static_cast<std::int32_t>(ms / 1000);
  clock.clockTenths = static_cast<std::int32_t>((ms % 1000) / 100);
  clock.clockHundredths = static_cast<std::int32_t>((ms % 100) / 10);
}
