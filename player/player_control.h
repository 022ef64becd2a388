#pragma once
#include "flow/game_state.h"
#include "flow/input.h"
#include "player/player.h"

// Moves the player by one update from the controls: steering, speed, rolling,
// jumps, the rider's hop and the turn about. On the title only the rocking in
// place runs.
void UpdatePlayerControl(Player& player, PlayerExtras& extras, const InputRecord& input,
                         GameState state);
