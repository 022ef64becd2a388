#pragma once
#include "app/game.h"

// Start-up after the devices exist: state, assets, sounds, records. Every
// missing file leaves its object empty; nothing here fails. Files ahead has
// read (StartupFiles()) are taken from it.
void StartGame(Game& game, FilesAhead* ahead = nullptr);
// Frees everything StartGame and the first stage select loaded, in order.
void ShutdownGame(Game& game);
