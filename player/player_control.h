#pragma once
#include <cstdint>

#include "player/input_record.h"
#include "player/player.h"

// How much of control the screen being stepped hands the performer.
enum class ControlScope : std::uint8_t {
  RockInPlace,  // only the rocking in place: no keys, no jump, no gravity
  Steer,        // keys, jumps and gravity, but no turn about
  Ride,         // all of it, the turn about too
};

// Moves the player by one update from the controls: steering, speed, rolling,
// jumps, the rider's hop and the turn about, as far as scope allows.
void UpdatePlayerControl(Player& player, PlayerExtras& extras, const InputRecord& input,
                         ControlScope scope);
