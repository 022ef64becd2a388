/*
 * Answers the game's questions about time, keys and window events from SDL. PollEvent drives it:
 * it drains SDL's queue, which also brings the live keyboard state up to date, and on the way
 * records taps and the last key's name, passes device events to the pads and toggles fullscreen.
 * KeyDown then combines live state with taps, and its reading tells the next PollEvent that those
 * taps may be dropped.
 */
#include "platform/sdl/sdl_system.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

bool FullscreenKeys(const SDL_KeyboardEvent& key) {
  if (key.repeat != 0) return false;
  if (key.keysym.scancode == SDL_SCANCODE_F11) return true;
  return (key.keysym.mod & KMOD_ALT) != 0 && (key.keysym.scancode == SDL_SCANCODE_RETURN ||
                                               key.keysym.scancode == SDL_SCANCODE_KP_ENTER);
}

}  // namespace

SdlSystem::SdlSystem() {
  for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
    bindings_[i] = DefaultKeyBinding(static_cast<Key>(i));
  }
}

std::uint64_t SdlSystem::TimeUs() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

std::uint32_t SdlSystem::CalendarSeconds() {
  return static_cast<std::uint32_t>(std::time(nullptr));
}

bool SdlSystem::KeyDown(Key key) {
  if (key == Key::Count) return false;
  // Marks the taps as seen but leaves them in place, so that other keys asked about before the
  // next PollEvent still find theirs.
  keysRead_ = true;
  const KeyBinding& binding = bindings_[static_cast<int>(key)];
  const SDL_Keymod modifiers = SDL_GetModState();
  return BindingDown(binding, SDL_GetKeyboardState(nullptr), modifiers) ||
         BindingDown(binding, tapped_, modifiers);
}

bool SdlSystem::BindKey(Key key, const std::string& names) {
  KeyBinding binding;
  // Parsed into a local first, so a bad list leaves the present binding in force.
  if (key == Key::Count || !ParseKeyBinding(names, binding)) return false;
  bindings_[static_cast<int>(key)] = binding;
  return true;
}

const char* SdlSystem::TakePressedKeyName() {
  if (pressedKey_[0] == '\0') return nullptr;
  // Copied out so that the returned name survives later key presses; it holds until the next name
  // is taken.
  std::memcpy(takenKey_, pressedKey_, sizeof takenKey_);
  pressedKey_[0] = '\0';
  return takenKey_;
}

bool SdlSystem::EndRequested() { return EndSignalled(); }

SystemEvent SdlSystem::PollEvent() {
  // The flag stays set; report it once, as the window's own close is.
  if (!endReported_ && EndSignalled()) {
    endReported_ = true;
    return SystemEvent::CloseRequested;
  }
  // The taps the last reading saw are spent; new ones come with the events.
  if (keysRead_) {
    // Cleared only after a reading: several polls in a row without one keep adding to the same
    // taps.
    std::memset(tapped_, 0, sizeof tapped_);
    keysRead_ = false;
  }
  SDL_Event event;
  // Events with nothing to report are dealt with here and the loop goes on. A return leaves the
  // rest queued, so a caller polls until None to see them all.
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT: return SystemEvent::CloseRequested;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return SystemEvent::FocusLost;
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) return SystemEvent::FocusGained;
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) return SystemEvent::CloseRequested;
        if (event.window.event == SDL_WINDOWEVENT_HIDDEN ||
            event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          return SystemEvent::Hidden;
        }
        if (event.window.event == SDL_WINDOWEVENT_SHOWN ||
            event.window.event == SDL_WINDOWEVENT_RESTORED ||
            event.window.event == SDL_WINDOWEVENT_EXPOSED) {
          return SystemEvent::Shown;
        }
        break;
      case SDL_KEYDOWN:
        if (event.key.repeat != 0) break;
        // Tested before the tap is recorded, so Alt+Enter leaves neither a tap nor a pressed name
        // behind.
        if (FullscreenKeys(event.key)) {
          ToggleFullscreen(SDL_GetWindowFromID(event.key.windowID));
          break;
        }
        if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) return SystemEvent::EscapePressed;
        if (event.key.keysym.scancode == SDL_SCANCODE_F12) return SystemEvent::ScreenshotRequested;
        // The scancode is an index into tapped_, hence the bound.
        if (event.key.keysym.scancode < SDL_NUM_SCANCODES) tapped_[event.key.keysym.scancode] = 1;
        if (const char* name = SDL_GetKeyName(event.key.keysym.sym); name != nullptr && name[0] != '\0') {
          std::snprintf(pressedKey_, sizeof pressedKey_, "%s", name);
        }
        break;
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED: pads_.Handle(event); break;
      default: break;
    }
  }
  return SystemEvent::None;
}

void SdlSystem::WaitForEvent(std::uint32_t timeoutMs) {
  // With no event to fill in, SDL leaves the one that ended the wait in the queue for PollEvent.
  SDL_WaitEventTimeout(nullptr, static_cast<int>(timeoutMs));
}

void ToggleFullscreen(SDL_Window* window) {
  if (window == nullptr) return;
  // The desktop flag includes the plain fullscreen bit, so a window in either fullscreen mode goes
  // back to windowed.
  const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool TryShowSdlErrorBox(const char* text) {
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "ERROR", text, nullptr) == 0;
}

void ShowSdlError(const char* text) {
  // On the terminal too: a box may not be seen, or not be possible at all.
  std::fprintf(stderr, "ERROR: %s\n", text);
  // The result can be dropped, as the text has already been printed.
  TryShowSdlErrorBox(text);
}
