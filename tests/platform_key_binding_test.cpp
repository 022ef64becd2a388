/*
 * Checks how a list of key names becomes a binding, and when that binding counts as down. Each
 * case starts from the default Space binding and parses names over it; it then either expects that
 * binding unchanged or marks scancodes as held and asks BindingDown. Bindings hold keycodes while
 * the state array is indexed by scancode, so the fixture has to bring up SDL's keymap before a
 * test body runs.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/sdl_key_binding.h"

namespace {

// The keymap comes with SDL's video subsystem; the dummy driver needs no display.
class KeyBindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

TEST_F(KeyBindingTest, NamedKeysAreDownWhenOneOfThemIsHeld) {
  struct Case {
    const char* names;
    bool parses;
    std::vector<SDL_Scancode> held;
    SDL_Keymod modifiers;
    bool down;
  };
  // One held key of the list is enough. Left Alt blocks Return but not Space. A trailing comma or
  // a fifth name refuses the whole list, not just the bad part.
  const std::vector<Case> cases = {
      {"Z", true, {SDL_SCANCODE_Z}, KMOD_NONE, true},
      {"z", true, {SDL_SCANCODE_Z}, KMOD_NONE, true},  // names in any case
      {"Z", true, {SDL_SCANCODE_X}, KMOD_NONE, false},
      {"Left Shift", true, {SDL_SCANCODE_LSHIFT}, KMOD_NONE, true},
      {"Left Ctrl, X", true, {SDL_SCANCODE_X}, KMOD_NONE, true},
      {"Left Ctrl, X", true, {SDL_SCANCODE_LCTRL}, KMOD_NONE, true},
      {" W ,  Up ", true, {SDL_SCANCODE_UP}, KMOD_NONE, true},
      {"Return, Keypad Enter", true, {SDL_SCANCODE_KP_ENTER}, KMOD_NONE, true},
      {"Return, Keypad Enter", true, {SDL_SCANCODE_RETURN}, KMOD_LALT, false},  // the window's
      {"Space", true, {SDL_SCANCODE_SPACE}, KMOD_LALT, true},
      {"Space", true, {}, KMOD_NONE, false},
      {"Nonsense", false, {}, KMOD_NONE, false},
      {"", false, {}, KMOD_NONE, false},
      {"Z,", false, {}, KMOD_NONE, false},
      {"A, B, C, D, E", false, {}, KMOD_NONE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names);
    // A known starting value, so that a refused list can be shown to leave count and keys alone.
    KeyBinding binding = DefaultKeyBinding(Key::Space);
    EXPECT_EQ(ParseKeyBinding(c.names, binding), c.parses);
    if (!c.parses) {
      EXPECT_EQ(binding.count, 1);  // unchanged
      EXPECT_EQ(binding.keys[0], SDLK_SPACE);
      continue;
    }
    Uint8 state[SDL_NUM_SCANCODES] = {};
    for (SDL_Scancode code : c.held) state[code] = 1;
    EXPECT_EQ(BindingDown(binding, state, c.modifiers), c.down);
  }
}

TEST_F(KeyBindingTest, EachDefaultBindingAnswersToItsOwnKeys) {
  Uint8 state[SDL_NUM_SCANCODES] = {};
  state[SDL_SCANCODE_KP_ENTER] = 1;
  EXPECT_TRUE(BindingDown(DefaultKeyBinding(Key::Enter), state, KMOD_NONE));
  EXPECT_FALSE(BindingDown(DefaultKeyBinding(Key::Space), state, KMOD_NONE));
  // Keypad Enter is still held here, so Z has to be found with another key down.
  state[SDL_SCANCODE_Z] = 1;
  EXPECT_TRUE(BindingDown(DefaultKeyBinding(Key::Z), state, KMOD_NONE));
}

}  // namespace
