#pragma once
#include <SDL.h>

#include <string>

#include "platform/system.h"

// The physical keys one game key stands for. Kept as key codes, not
// scancodes, so that a letter follows the keyboard layout.
struct KeyBinding {
  static constexpr int kMostKeys = 4;
  SDL_Keycode keys[kMostKeys] = {};
  int count = 0;
};

// "Return, Keypad Enter" -> the keys named (SDL key names, any case). False
// when a name is unknown, the list is empty or has more than kMostKeys names.
bool ParseKeyBinding(const std::string& names, KeyBinding& out);
// The binding each game key starts with.
KeyBinding DefaultKeyBinding(Key key);
// Whether any of the binding's keys is down in SDL's keyboard state. Enter
// with Alt held is the window's (fullscreen), never a game key.
bool BindingDown(const KeyBinding& binding, const Uint8* state, SDL_Keymod modifiers);
