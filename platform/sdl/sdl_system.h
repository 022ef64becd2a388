#pragma once
#include <SDL.h>

#include "platform/end_signal.h"
#include "platform/sdl/sdl_key_binding.h"
#include "platform/sdl/sdl_pads.h"
#include "platform/system.h"

// Clock, keyboard, gamepads, message boxes and window events from SDL2. Needs
// SDL's video subsystem to be running (and its game-controller one for pads).
// F11 and Alt+Enter toggle the window between desktop fullscreen and windowed.
class SdlSystem final : public SystemPlatform {
 public:
  SdlSystem();

  std::uint64_t TimeUs() override;
  std::uint32_t CalendarSeconds() override;
  bool KeyDown(Key key) override;
  bool BindKey(Key key, const std::string& names) override;
  const char* TakePressedKeyName() override;
  PadState Pad() override { return pads_.State(); }
  SystemEvent PollEvent() override;
  bool EndRequested() override;
  void WaitForEvent(std::uint32_t timeoutMs) override;

  SdlPads& Pads() { return pads_; }

 private:
  KeyBinding bindings_[static_cast<int>(Key::Count)];
  SdlPads pads_;
  bool endReported_ = false;
  char pressedKey_[32] = {};  // the last key pressed, since taken
  char takenKey_[32] = {};
  // Keys that went down since the keys were last read: a key pressed and let
  // go between two frames still counts as held once.
  Uint8 tapped_[SDL_NUM_SCANCODES] = {};
  bool keysRead_ = false;
};

// Switches the window between desktop fullscreen and its windowed size.
void ToggleFullscreen(SDL_Window* window);

// The "ERROR" box, usable before any window exists; on the terminal where
// no box can be shown.
void ShowSdlError(const char* text);
// The "ERROR" box alone: false where none can be shown (no display).
bool TryShowSdlErrorBox(const char* text);
