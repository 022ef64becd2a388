#include "player/player_control.h"

// Placeholder until this module is written.
void UpdatePlayerControl(Game&) {}
