#include "tools/bot/bot_rig.h"

#include "app/startup.h"
#include "flow/frame_driver.h"

namespace bot {
namespace {
constexpr std::uint32_t kFrameMs = 16;
constexpr std::uint32_t kClockStartMs = 1000;

std::uint32_t FixedCalendarTime() { return 1234567u; }

Platform PlatformOf(BotRig& rig) {
  Platform platform;
  platform.graphics = &rig.graphics;
  platform.audio = &rig.audio;
  platform.system = &rig.system;
  return platform;
}
}  // namespace

BotRig::BotRig() : game(PlatformOf(*this)) {
  game.calendarTime = &FixedCalendarTime;
  system.nowMs = kClockStartMs;
}

void BootGame(BotRig& rig) {
  Game& game = rig.game;
  StartGame(game);
  rig.graphics.ClearCalls();
  rig.audio.ClearCalls();
}

void StepFrame(BotRig& rig) {
  rig.system.nowMs += kFrameMs;
  FrameDriver(rig.game);
  rig.graphics.ClearCalls();
  rig.audio.ClearCalls();
}

}  // namespace bot
