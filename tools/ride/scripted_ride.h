#pragma once
#include <memory>

#include "game/game.h"
#include "platform/headless/headless_system.h"
#include "tools/bot/autopilot.h"

namespace ride {

// A game with its keys and clock scripted, on whatever graphics and sound
// devices it is given (the real window's or the headless ones), for
// benchmarks and the side-by-side run: the screens are stepped through as a
// player would, and a stage is ridden by the bot's autopilot.
class ScriptedRide {
 public:
  // windowEvents: the real window's system, whose events are drained each
  // frame to keep it responsive; null without a window.
  ScriptedRide(GraphicsDevice& graphics, AudioDevice& audio, SystemPlatform* windowEvents);
  ScriptedRide(const ScriptedRide&) = delete;
  ScriptedRide& operator=(const ScriptedRide&) = delete;

  // Start-up; an end request during it ends the ride (CloseRequested).
  void Boot(FilesAhead* ahead = nullptr);
  void Shutdown();
  // One frame on the fake clock: one step's time on, then the frame driver;
  // none once a close was requested.
  void Frame();
  // From the title into play on stage 1..3. False when play never began.
  bool ToStage(int stage);
  // One frame of play with the autopilot's keys; false once the run is over
  // or the window was asked to close.
  bool PlayFrame();
  bool CloseRequested() const { return closeRequested_; }

  Game& game() { return game_; }

 private:
  void Frames(int count);
  void Press(Key key);

  SystemPlatform* windowEvents_ = nullptr;
  HeadlessSystem system_;
  Game game_;
  std::unique_ptr<bot::Autopilot> pilot_;
  bool closeRequested_ = false;
};

}  // namespace ride
