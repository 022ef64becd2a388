#pragma once
#include "game/game.h"
#include "platform/display_settings.h"

class SdlPlatform;

// The window and device settings of the game's settings: the program cache
// and the window icon beside them.
DisplaySettings DisplayOf(const Settings& settings);
// Hands the real platform game.settings' display settings while the game
// runs, and sets the frame clock's interval from the frame cap and the
// display's pacing as they are now.
void ApplyDisplay(Game& game, SdlPlatform& platform);
