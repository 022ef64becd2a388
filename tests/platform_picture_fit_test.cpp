/*
 * Checks where FitPicture places a 640x480 picture in a window, either keeping its shape with
 * centred bars or stretched to fill.
 */
#include <gtest/gtest.h>

#include "platform/display_settings.h"

namespace {

TEST(PictureFit, KeepLetterboxesAndStretchFills) {
  struct Case {
    const char* name;
    int windowWidth;
    int windowHeight;
    bool keep;
    PictureRect rect;
  };
  // For 1920x1080 the height limits the size: 1080 * 640 / 480 = 1440 wide, leaving (1920 - 1440)
  // / 2 = 240 on the left. For 960x560 the width 746.67 becomes 746, and x is 107. At 641 the
  // spare pixel halves to 0.
  const Case cases[] = {
      {"4:3 as made", 640, 480, true, {0, 0, 640, 480}},
      {"4:3 larger", 1600, 1200, true, {0, 0, 1600, 1200}},
      {"16:9: bars left and right", 1920, 1080, true, {240, 0, 1440, 1080}},
      {"the squashed window of the report", 960, 560, true, {107, 0, 746, 560}},
      {"tall: bars above and below", 600, 1000, true, {0, 275, 600, 450}},
      {"odd sizes round down and centre", 641, 480, true, {0, 0, 640, 480}},
      {"stretch fills 16:9", 1920, 1080, false, {0, 0, 1920, 1080}},
      {"stretch fills tall", 600, 1000, false, {0, 0, 600, 1000}},
      {"no window yet", 0, 0, true, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PictureRect r = FitPicture(c.windowWidth, c.windowHeight, 640, 480, c.keep);
    EXPECT_EQ(r.x, c.rect.x);
    EXPECT_EQ(r.y, c.rect.y);
    EXPECT_EQ(r.width, c.rect.width);
    EXPECT_EQ(r.height, c.rect.height);
  }
}

}  // namespace
