#pragma once
#include "app/game.h"

// Start-up after the devices exist: state, assets, sounds, records. Every
// missing file leaves its object empty; nothing here fails.
void StartGame(Game& game);
// Frees everything StartGame and the first stage select loaded, in order.
void ShutdownGame(Game& game);
