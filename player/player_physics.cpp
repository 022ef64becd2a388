#include "player/player_physics.h"

// Placeholder until this module is written.
void UpdatePlayerPhysics(Game&) {}
