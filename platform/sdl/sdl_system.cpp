#include "platform/sdl/sdl_system.h"

#include <SDL.h>
#include <signal.h>

#include <csignal>
#include <cstdio>
#include <ctime>

namespace {

// A signal can arrive at any instruction, so what it sets can only be a
// process-wide flag.
volatile std::sig_atomic_t endRequested = 0;

extern "C" void OnEndSignal(int) { endRequested = 1; }

bool ScancodeDown(const Uint8* state, SDL_Scancode code) {
  return code != SDL_SCANCODE_UNKNOWN && state[code] != 0;
}

// Letters follow the keyboard layout: Z is the key that types a Z, wherever it sits.
bool LetterDown(const Uint8* state, SDL_Keycode key) {
  return ScancodeDown(state, SDL_GetScancodeFromKey(key));
}

}  // namespace

std::uint32_t SdlSystem::TimeMs() { return SDL_GetTicks(); }

std::uint32_t SdlSystem::CalendarSeconds() {
  return static_cast<std::uint32_t>(std::time(nullptr));
}

bool SdlSystem::KeyDown(Key key) {
  const Uint8* state = SDL_GetKeyboardState(nullptr);
  switch (key) {
    case Key::Escape: return ScancodeDown(state, SDL_SCANCODE_ESCAPE);
    case Key::Enter:
      return ScancodeDown(state, SDL_SCANCODE_RETURN) || ScancodeDown(state, SDL_SCANCODE_KP_ENTER);
    case Key::Up: return ScancodeDown(state, SDL_SCANCODE_UP);
    case Key::Down: return ScancodeDown(state, SDL_SCANCODE_DOWN);
    case Key::Left: return ScancodeDown(state, SDL_SCANCODE_LEFT);
    case Key::Right: return ScancodeDown(state, SDL_SCANCODE_RIGHT);
    case Key::Z: return LetterDown(state, SDLK_z);
    case Key::Space: return ScancodeDown(state, SDL_SCANCODE_SPACE);
    case Key::P: return LetterDown(state, SDLK_p);
    case Key::Y: return LetterDown(state, SDLK_y);
    case Key::N: return LetterDown(state, SDLK_n);
    case Key::G: return LetterDown(state, SDLK_g);
    case Key::R: return LetterDown(state, SDLK_r);
    case Key::Count: break;
  }
  return false;
}


SystemEvent SdlSystem::PollEvent() {
  if (endRequested != 0) return SystemEvent::CloseRequested;
  SDL_Event event;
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
        if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE && event.key.repeat == 0) {
          return SystemEvent::EscapePressed;
        }
        break;
      default: break;
    }
  }
  return SystemEvent::None;
}

void SdlSystem::WaitForEvent(std::uint32_t timeoutMs) {
  SDL_WaitEventTimeout(nullptr, static_cast<int>(timeoutMs));
}

bool TryShowSdlErrorBox(const char* text) {
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "ERROR", text, nullptr) == 0;
}

void ShowSdlError(const char* text) {
  // On the terminal too: a box may not be seen, or not be possible at all.
  std::fprintf(stderr, "ERROR: %s\n", text);
  TryShowSdlErrorBox(text);
}

void InstallEndSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = &OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}
