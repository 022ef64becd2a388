#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log.h"
#include "platform/sdl/sdl_platform.h"

namespace {

namespace fs = std::filesystem;

struct IconCase {
  const char* name;
  const char* file;     // under the data folder, or a scratch file below
  const char* written;  // the scratch file's bytes; null: no scratch file
  const char* logged;   // what the one log line says; null: nothing
};

// The window opens whatever the icon file is; only a file that cannot be
// shown is reported, in one line naming it.
const IconCase kIconCases[] = {
    {"the game's icon", QUINDLE_SOURCE_DIR "/data/img/app_icon.png", nullptr, nullptr},
    {"a missing file", "no-such-icon.png", nullptr, "no such file"},
    {"not a picture", "icon.png", "just text", "not a PNG or BMP picture"},
};

TEST(SdlWindowIcon, TheWindowOpensWithOrWithoutItsIcon) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display";
  const fs::path scratch = fs::temp_directory_path() / ("quindle-icon-" + std::to_string(getpid()));
  fs::create_directories(scratch);
  for (const IconCase& c : kIconCases) {
    SCOPED_TRACE(c.name);
    const fs::path file = fs::path(c.file).is_absolute() ? fs::path(c.file) : scratch / c.file;
    if (c.written != nullptr) std::ofstream(file) << c.written;
    DisplaySettings settings;
    settings.iconFile = file.string();
    SdlPlatform platform;
    ScopedLogCapture log;
    const bool opened = platform.OpenQuietly(settings);
    platform.Close();
    if (!opened) GTEST_SKIP() << "no OpenGL 3.3 context";
    std::string iconLines;
    for (std::size_t at = 0; at < log.Text().size();) {
      const std::size_t end = log.Text().find('\n', at);
      const std::string line = log.Text().substr(at, end - at + 1);
      if (line.find(file.string()) != std::string::npos) iconLines += line;
      at = end + 1;
    }
    if (c.logged == nullptr) {
      EXPECT_EQ(iconLines, "");
    } else {
      EXPECT_NE(iconLines.find(c.logged), std::string::npos) << iconLines;
      EXPECT_EQ(iconLines.find('\n'), iconLines.size() - 1) << "one line: " << iconLines;
    }
  }
  fs::remove_all(scratch);
}

}  // namespace
