#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sdl/sdl_platform.h"

// A start with no display at all says so in one line, and nothing else
// (no complaint of a display library, no sound device line) reaches stderr.
TEST(SdlNoDisplay, IsOneLineOnStderr) {
  const std::string errors = testing::TempDir() + "quindle-no-display-stderr.txt";
  EXPECT_EXIT(
      {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_RUNTIME_DIR",
                                 "SDL_VIDEODRIVER"}) {
          unsetenv(name);
        }
        const int file = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (file < 0 || dup2(file, STDERR_FILENO) < 0) std::_Exit(3);
        SdlPlatform platform;
        const bool opened = platform.Open();
        platform.Close();
        std::_Exit(opened ? 1 : 0);
      },
      testing::ExitedWithCode(0), "");
  std::ifstream in(errors);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string written = text.str();
  EXPECT_TRUE(written.starts_with("quindle: no display to open the window on")) << written;
  EXPECT_EQ(written.find('\n'), written.size() - 1) << written;
  std::remove(errors.c_str());
}
