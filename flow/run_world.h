#pragma once
#include "game/game.h"
#include "player/physics_world.h"

// The player's run: the selected stage, its walls and items.
BallWorld RunWorld(Game& game);
void UpdatePlayerPhysics(Game& game);
