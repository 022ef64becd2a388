/*
 * Turns lists of SDL key names into key codes, supplies the starting bindings, and tests a binding
 * against a keyboard state. Codes become scancodes only at the test, so a binding can be checked
 * against any array indexed by scancode, be it SDL's live state or a caller's own record of
 * presses.
 */
#include "platform/sdl/sdl_key_binding.h"

namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

KeyBinding Keys(std::initializer_list<SDL_Keycode> keys) {
  KeyBinding binding;
  for (SDL_Keycode key : keys) binding.keys[binding.count++] = key;
  return binding;
}

}  // namespace

bool ParseKeyBinding(const std::string& names, KeyBinding& out) {
  KeyBinding binding;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = names.find(',', start);
    // With no comma left, npos minus start still reaches past the end, so substr takes the rest of
    // the text.
    const std::string name = Trimmed(names.substr(start, comma - start));
    // An empty piece, as after a trailing comma, fails the whole list; a fifth name is refused
    // before it could be written past the array.
    if (name.empty() || binding.count == KeyBinding::kMostKeys) return false;
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) return false;
    binding.keys[binding.count++] = key;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // Written only once every name has passed, so a failed parse leaves the caller's binding as it
  // was.
  out = binding;
  return true;
}

KeyBinding DefaultKeyBinding(Key key) {
  switch (key) {
    case Key::Escape: return Keys({SDLK_ESCAPE});
    case Key::Enter: return Keys({SDLK_RETURN, SDLK_KP_ENTER});
    case Key::Up: return Keys({SDLK_UP});
    case Key::Down: return Keys({SDLK_DOWN});
    case Key::Left: return Keys({SDLK_LEFT});
    case Key::Right: return Keys({SDLK_RIGHT});
    case Key::Z: return Keys({SDLK_z});
    case Key::Space: return Keys({SDLK_SPACE});
    case Key::P: return Keys({SDLK_p});
    case Key::Y: return Keys({SDLK_y});
    case Key::N: return Keys({SDLK_n});
    case Key::G: return Keys({SDLK_g});
    case Key::R: return Keys({SDLK_r});
    case Key::Count: break;
  }
  return {};
}

bool BindingDown(const KeyBinding& binding, const Uint8* state, SDL_Keymod modifiers) {
  const bool altHeld = (modifiers & KMOD_ALT) != 0;
  for (int i = 0; i < binding.count; ++i) {
    const SDL_Scancode code = SDL_GetScancodeFromKey(binding.keys[i]);
    if (code == SDL_SCANCODE_UNKNOWN || state[code] == 0) continue;
    // Alt rules out only the Enter keys; another key of the same binding can still count.
    if (altHeld && (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER)) continue;
    return true;
  }
  return false;
}
