#pragma once
#include "game/game.h"

// The riding keys, as bound, at the top right of the screen; the pad's
// buttons instead when the pad was used last.
void DrawKeyHelp(const Game& game);
// What a default key is called on the screen.
const char* KeyLabel(Key key);
// What the key bound to a button is called on the screen.
const char* ButtonLabel(const Game& game, Button button);
