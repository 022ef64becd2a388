#pragma once
#include <SDL.h>

#include "platform/system.h"

// The game controllers SDL knows, opened as they are plugged in and closed
// as they are pulled out. Needs SDL's game-controller subsystem.
class SdlPads {
 public:
  SdlPads() = default;
  ~SdlPads() { CloseAll(); }
  SdlPads(const SdlPads&) = delete;
  SdlPads& operator=(const SdlPads&) = delete;

  // Opens or closes a pad on SDL_CONTROLLERDEVICEADDED / REMOVED; other events are ignored.
  void Handle(const SDL_Event& event);
  // All open pads merged.
  PadState State() const;
  int OpenCount() const;
  void CloseAll();

 private:
  static constexpr int kMostPads = 8;
  SDL_GameController* pads_[kMostPads] = {};
};
