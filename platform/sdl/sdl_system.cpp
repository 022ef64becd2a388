#include "platform/sdl/sdl_system.h"

#include <SDL.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <ctime>

namespace {

// A signal can arrive at any instruction, so what it sets can only be a
// process-wide flag.
volatile std::sig_atomic_t endRequested = 0;
volatile std::sig_atomic_t questionOpen = 0;

extern "C" void OnEndSignal(int) {
  // The modal question runs a loop of its own that never looks at the flag:
  // end at once. Nothing is lost, the records were saved when the last run
  // finished.
  if (questionOpen != 0) _exit(0);
  endRequested = 1;
}

// SDL shows the question from a child process; it must not outlive us when
// a signal ends the game while the question is open.
extern "C" void OnForkInChild() {
  if (questionOpen != 0) prctl(PR_SET_PDEATHSIG, SIGKILL);
}

constexpr int kYesButton = 1;
constexpr int kNoButton = 0;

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
    case Key::Count: break;
  }
  return false;
}

bool SdlSystem::AskQuit() {
  // SDL has no question icon; the information style is the nearest.
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kYesButton, "Yes"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kNoButton, "No"},
  };
  SDL_MessageBoxData box{};
  box.flags = SDL_MESSAGEBOX_INFORMATION;
  box.window = nullptr;
  box.title = kQuitQuestionCaption;
  box.message = kQuitQuestionText;
  box.numbuttons = 2;
  box.buttons = buttons;
  int answer = kNoButton;
  questionOpen = 1;
  const int shown = SDL_ShowMessageBox(&box, &answer);
  questionOpen = 0;
  // A box that cannot be shown counts as No: the window's close button still quits.
  if (shown != 0) return false;
  return answer == kYesButton;
}

void SdlSystem::ShowError(const char* text) { ShowSdlError(text); }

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

void ShowSdlError(const char* text) {
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "ERROR", text, nullptr) != 0) {
    // No way to show a box (no display at all): the terminal is all there is.
    std::fprintf(stderr, "ERROR: %s\n", text);
  }
}

void InstallEndSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = &OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  static const bool forkHandlerSet = pthread_atfork(nullptr, nullptr, &OnForkInChild) == 0;
  (void)forkHandlerSet;
}
