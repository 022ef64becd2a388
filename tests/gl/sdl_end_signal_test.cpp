#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>

#include "platform/log.h"
#include "platform/sdl/sdl_platform.h"

namespace {

bool HaveDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && *display != '\0';
}

}  // namespace

// A session manager ends the game with SIGTERM, a terminal with SIGINT:
// both read as closing the window, once.
TEST(SdlEndSignal, EndsTheGameLikeClosingTheWindow) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  for (int signal : {SIGTERM, SIGINT}) {
    EXPECT_EXIT(
        {
          SdlPlatform platform;
          if (!platform.OpenQuietly()) std::_Exit(3);
          SystemPlatform& system = *platform.Services().system;
          raise(signal);
          if (!system.EndRequested()) std::_Exit(5);
          // Reported once: a loop that drains events until None must end.
          int closes = 0;
          for (int i = 0; i < 10; ++i) {
            if (system.PollEvent() == SystemEvent::CloseRequested) ++closes;
          }
          std::_Exit(closes == 1 ? 7 : 4);
        },
        testing::ExitedWithCode(7), "")
        << "signal " << signal;
  }
}

// With no display SDL would run on a driver that shows nothing, for ever.
TEST(SdlEndSignal, NoDisplayMeansNoWindow) {
  EXPECT_EXIT(
      {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SdlPlatform platform;
        std::_Exit(platform.Open() ? 1 : 0);
      },
      testing::ExitedWithCode(0), "quindle: no display to open the window on \\(video driver \"offscreen\"\\)");
}
