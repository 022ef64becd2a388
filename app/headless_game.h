#pragma once
#include "game/game.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_graphics.h"
#include "platform/headless/headless_system.h"

// A game on the headless devices with a fake clock and a fixed calendar, so a
// run depends on nothing but the data and the keys: for tests and tools.
struct HeadlessGame {
  HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // Advances the fake clock by one step's time, takes the step and shows it.
  void StepFrame();

  HeadlessGraphics graphics;
  HeadlessAudio audio;
  HeadlessSystem system;
  Game game;
};

// One frame on a fake clock, whatever devices the game draws on.
void StepOnFixedClock(HeadlessSystem& system, Game& game);
