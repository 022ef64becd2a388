#pragma once
#include "game/game.h"

// One key the player can press on the current screen, and what it does there.
struct KeyHelpEntry {
  char keys[32] = {};
  const char* action = "";
};

struct KeyHelpList {
  static constexpr int kCapacity = 8;
  KeyHelpEntry entries[kCapacity];
  int count = 0;
};

// The keys that act in the state, as bound; the pad's buttons instead when
// the pad was used last (keys the pad has no button for stay keys).
KeyHelpList KeyHelpFor(const Game& game, GameState state);
// The key help of the screen being drawn, where that screen keeps it free.
void DrawKeyHelp(const Game& game);
// What a default key is called on the screen.
const char* KeyLabel(Key key);
// What the key bound to a button is called on the screen.
const char* ButtonLabel(const Game& game, Button button);
