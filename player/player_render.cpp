#include "player/player_render.h"

// Placeholder until this module is written.
void DrawPlayer(Game&) {}
void PushPlayerHistory(Game&) {}
