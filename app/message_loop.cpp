#include "app/message_loop.h"

#include <algorithm>

#include "app/screenshot.h"
#include "flow/frame_clock.h"
#include "flow/frame_driver.h"
#include "flow/panels.h"
#include "flow/split_times.h"
#include "flow/step_time.h"

namespace {
// Never sleep past one step, whatever the frame driver reports.
constexpr std::uint32_t kLongestWaitMs = kStepMs;
constexpr std::uint32_t kHiddenWaitMs = 500;
}  // namespace

bool HandleSystemEvent(Game& game, SystemEvent event) {
  switch (event) {
    case SystemEvent::FocusLost: game.flow.windowInactive = true; break;
    case SystemEvent::FocusGained: game.flow.windowInactive = false; break;
    case SystemEvent::Hidden: game.flow.windowHidden = true; break;
    case SystemEvent::Shown: game.flow.windowHidden = false; break;
    case SystemEvent::EscapePressed: PressEscape(game); break;
    case SystemEvent::ScreenshotRequested: TakeScreenshot(game); break;
    case SystemEvent::CloseRequested:
      // Closing mid-run keeps the segments it bettered, as quitting does.
      KeepBestSegments(game);
      return false;
    case SystemEvent::None: break;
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
    if (game.flow.windowHidden) {
      // Nothing to draw and no game time passing: sleep until the window is back.
      PauseFrameClock(game.flow.frameClock);
      system.WaitForEvent(kHiddenWaitMs);
      continue;
    }
    FrameDriver(game);
    if (game.flow.quitRequested) return;
    const std::uint32_t wait = std::min(TimeUntilNextFrame(game), kLongestWaitMs);
    if (wait > 0) system.WaitForEvent(wait);
  }
}
