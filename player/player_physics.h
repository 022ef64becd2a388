#pragma once
#include "app/game.h"
#include "player/physics_world.h"

// One step of the ball against the world: ground, stage walls, breakable
// walls, pick-ups, ball stands, a fall off the course.
void StepBallPhysics(Player& player, PlayerExtras& extras, const BallWorld& world);
// The player's run: the selected stage, its walls and items.
BallWorld RunWorld(Game& game);
void UpdatePlayerPhysics(Game& game);
