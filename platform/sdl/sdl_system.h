#pragma once
#include "platform/system.h"

// Clock, keyboard, message boxes and window events from SDL2. Needs SDL's
// video subsystem to be running.
class SdlSystem final : public SystemPlatform {
 public:
  std::uint32_t TimeMs() override;
  std::uint32_t CalendarSeconds() override;
  bool KeyDown(Key key) override;
  SystemEvent PollEvent() override;
  void WaitForEvent(std::uint32_t timeoutMs) override;
};

// The "ERROR" box, usable before any window exists; on the terminal where
// no box can be shown.
void ShowSdlError(const char* text);
// The "ERROR" box alone: false where none can be shown (no display).
bool TryShowSdlErrorBox(const char* text);

// SIGTERM and SIGINT end the game as closing the window does, in every
// state. Call after SDL_Init with SDL's own handlers turned off.
void InstallEndSignalHandlers();
