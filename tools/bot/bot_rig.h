#pragma once
#include "app/game.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_graphics.h"
#include "platform/headless/headless_system.h"

namespace bot {

// A game on the headless devices with a fake clock and a fixed calendar, so
// that a run depends on nothing but the data and the keys.
struct BotRig {
  BotRig();
  BotRig(const BotRig&) = delete;
  BotRig& operator=(const BotRig&) = delete;

  HeadlessGraphics graphics;
  HeadlessAudio audio;
  HeadlessSystem system;
  Game game;
};

// Start-up as the program does it, from the current directory's data/.
void BootGame(BotRig& rig);

// Advances the clock one frame's worth and runs the frame driver; drops what
// the devices recorded, which nobody reads here.
void StepFrame(BotRig& rig);

}  // namespace bot
