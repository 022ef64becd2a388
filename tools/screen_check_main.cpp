// screen-check DUMP [PNG]: reads an X window dump (Xvfb -fbdir keeps one of
// its screen) and tells whether a colourful picture is on it, not a blank
// window. Saves it as PNG when asked. Exit 0: a picture; 1: blank; 2: bad usage
// or an unreadable dump.
#include <stb/stb_image_write.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/screen_check/xwd_image.h"

namespace {
// The title screen fills about a third of a 1024 x 768 screen, most of it in
// strong colours; a white window has none.
constexpr double kEnoughColour = 0.05;
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: screen-check DUMP [PNG]\n");
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  Image screen;
  std::string error;
  if (!file || !screen_check::ReadXwd(bytes, screen, error)) {
    std::fprintf(stderr, "screen-check: %s: %s\n", argv[1], file ? error.c_str() : "cannot read");
    return 2;
  }
  if (argc == 3 && stbi_write_png(argv[2], screen.width, screen.height, 4, screen.rgba.data(),
                                  screen.width * 4) == 0) {
    std::fprintf(stderr, "screen-check: %s: cannot write\n", argv[2]);
    return 2;
  }
  const double share = screen_check::ColouredShare(screen);
  std::printf("%.1f%% of the screen in colour\n", share * 100.0);
  return share >= kEnoughColour ? 0 : 1;
}
