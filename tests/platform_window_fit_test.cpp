/*
 * Checks that a requested window size is cut to the usable screen, width and height separately:
 * 4000 x 600 on 1024 x 740 becomes 1024 x 600.
 */
#include <gtest/gtest.h>

#include "platform/window_fit.h"

TEST(WindowFit, TheWindowIsNeverLargerThanTheUsableScreen) {
  struct Case {
    const char* name;
    WindowSize asked;
    WindowSize usable;
    WindowSize fitted;
  };
  // If either usable dimension is zero or less, neither is cut: with 0 x 740 usable, a height of
  // 960 stays 960.
  const Case cases[] = {
      {"fits", {1280, 960}, {1920, 1050}, {1280, 960}},
      {"exactly the screen", {1920, 1050}, {1920, 1050}, {1920, 1050}},
      {"too wide", {4000, 600}, {1024, 740}, {1024, 600}},
      {"too tall", {800, 3000}, {1024, 740}, {800, 740}},
      {"both", {16384, 16384}, {1024, 740}, {1024, 740}},
      {"no usable area known", {16384, 16384}, {0, 0}, {16384, 16384}},
      {"zero width known", {1280, 960}, {0, 740}, {1280, 960}},
      {"negative height", {1280, 960}, {1024, -1}, {1280, 960}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WindowSize fitted = FitWindowToScreen(c.asked, c.usable);
    EXPECT_EQ(fitted.width, c.fitted.width);
    EXPECT_EQ(fitted.height, c.fitted.height);
  }
}
