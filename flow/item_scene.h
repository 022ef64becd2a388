#pragma once
#include "game/game.h"

// The item pass of a step: each present item's drop shadow size for the next
// step, and the turns of the ring around the ball stands (one turn for every
// stand drawn, each ring pass at its own angle).
void StepItems(Game& game);
// Every present mini ball, pin, knife and ball stand, in that order.
void DrawItems(const Game& game);
