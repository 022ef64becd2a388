#pragma once
#include "game/game.h"

// Start-up after the devices exist: state, assets, sounds, records. Every
// missing file leaves its object empty; nothing here fails. Files ahead has
// read (StartupFiles()) are taken from it. Between its steps it asks
// endSource (the game's own system when null) whether to end, and stops
// there: false when asked to end, before or during it.
bool StartGame(Game& game, FilesAhead* ahead = nullptr, SystemPlatform* endSource = nullptr);
// Frees everything StartGame and the first stage select loaded, in order.
void ShutdownGame(Game& game);
