#pragma once
#include "app/game.h"

// The riding keys, as bound, at the top right of the screen.
void DrawKeyHelp(const Game& game);
// What a key is called on the screen.
const char* KeyLabel(Key key);
