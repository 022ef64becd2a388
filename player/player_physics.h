#pragma once
#include "player/physics_world.h"
#include "player/player.h"

// One step of the ball against the world: ground, stage walls, breakable
// walls, pick-ups, ball stands, a fall off the course.
void StepBallPhysics(Player& player, PlayerExtras& extras, const BallWorld& world);
