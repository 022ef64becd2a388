#include "app/message_loop.h"

#include <algorithm>

#include "flow/frame_driver.h"

namespace {
// Never sleep past one frame, whatever the frame driver reports.
constexpr std::uint32_t kLongestWaitMs = 16;
}  // namespace

bool HandleSystemEvent(Game& game, SystemEvent event) {
  switch (event) {
    case SystemEvent::FocusLost: game.flow.windowInactive = true; return true;
    case SystemEvent::FocusGained: game.flow.windowInactive = false; return true;
    // The question is modal: no frame runs while it is open.
    case SystemEvent::EscapePressed: return !game.System().AskQuit();
    case SystemEvent::CloseRequested: return false;
    case SystemEvent::None: return true;
  }
  return true;
}

void RunMessageLoop(Game& game) {
  SystemPlatform& system = game.System();
  for (;;) {
    for (SystemEvent event = system.PollEvent(); event != SystemEvent::None;
         event = system.PollEvent()) {
      if (!HandleSystemEvent(game, event)) return;
    }
    FrameDriver(game);
    if (game.flow.quitRequested) return;
    const std::uint32_t wait = std::min(TimeUntilNextFrame(game), kLongestWaitMs);
    if (wait > 0) system.WaitForEvent(wait);
  }
}
