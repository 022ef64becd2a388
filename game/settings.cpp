/*
 * Gives each button its starting key names: a new Settings asks DefaultKeyNames for every index
 * below kButtonCount.
 */
#include "game/settings.h"

Settings::Settings() {
  for (int i = 0; i < kButtonCount; ++i) keyNames[i] = DefaultKeyNames(static_cast<Button>(i));
}

const char* DefaultKeyNames(Button button) {
  switch (button) {
    case Button::Up: return "Up";
    case Button::Down: return "Down";
    case Button::Left: return "Left";
    case Button::Right: return "Right";
    case Button::Accelerate: return "Z";
    case Button::Jump: return "Space";
    case Button::Enter: return "Return, Keypad Enter";
    case Button::Music: return "P";
    case Button::Yes: return "Y";
    case Button::No: return "N";
    case Button::Ghost: return "G";
    case Button::Watch: return "R";
    // Listed in place of a default label, so compilers can still warn about a button without a
    // case.
    case Button::Count: break;
  }
  return "";
}
