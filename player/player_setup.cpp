#include "player/player_setup.h"

// Placeholder until this module is written.
void PreparePlayer(Game&) {}
Vec3 StageStartPoint(int) { return {}; }
