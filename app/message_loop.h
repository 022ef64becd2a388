#pragma once
#include "game/game.h"

// Handles one window event. Returns false when the program should end.
bool HandleSystemEvent(Game& game, SystemEvent event);
// Runs frames until the player quits: window events first, then the frame
// driver, then sleeps until the next frame is due under the frame interval
// or an event arrives. With no interval the display's refresh paces it:
// showing a frame waits for it.
void RunMessageLoop(Game& game);
