/*
 * Checks two pure sizing steps with tables of cases: first the render scale picked from a setting,
 * the renderer kind and the drawable's size, then the back buffer size that a scale gives. The
 * tables share no state, so a row can be added or moved freely.
 */
#include <gtest/gtest.h>

#include "platform/back_buffer_size.h"

TEST(RenderScale, ASetScaleIsKeptInRangeAndAutoFollowsTheRenderer) {
  struct Case {
    const char* name;
    float setting;
    bool software;
    int width, height;
    float scale;
  };
  // Auto in software aims at the pixel count of 640 x 480: 1280 x 720 has three times as many, so
  // each side scales by sqrt(1/3) = 0.57735. For 1920 x 1080 the root is about 0.385, which the
  // lower bound lifts to 0.5.
  const Case cases[] = {
      {"set, in range", 0.75f, true, 1920, 1080, 0.75f},
      {"set, too small", 0.1f, false, 640, 480, 0.5f},
      {"set, too large", 3.0f, false, 640, 480, 2.0f},
      {"auto on a GPU", kAutoRenderScale, false, 2560, 1440, 1.0f},
      {"auto, software, 640 x 480", kAutoRenderScale, true, 640, 480, 1.0f},
      {"auto, software, smaller than 640 x 480", kAutoRenderScale, true, 320, 240, 1.0f},
      {"auto, software, 1280 x 960", kAutoRenderScale, true, 1280, 960, 0.5f},
      {"auto, software, 1280 x 720", kAutoRenderScale, true, 1280, 720, 0.57735f},
      {"auto, software, 1920 x 1080", kAutoRenderScale, true, 1920, 1080, 0.5f},
      {"auto, software, no picture yet", kAutoRenderScale, true, 0, 0, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(ChooseRenderScale(c.setting, c.software, c.width, c.height), c.scale, 1e-4f);
  }
}

TEST(BackBufferSize, IsTheDrawablesPictureAreaAtTheScale) {
  struct Case {
    int width, height;
    PictureShape shape;
    float scale;
    // Longest side allowed, in pixels; 0 sets no limit.
    int largest;
    FrameSize expected;
  };
  // The limit cuts each side by itself: 1280 x 720 at 2.0 is 2560 x 1440, and only the width drops
  // to 2048.
  const Case cases[] = {
      {640, 480, PictureShape::Wide, 1.0f, 0, {640, 480}},
      {640, 480, PictureShape::FourThree, 1.0f, 0, {640, 480}},
      {1920, 1080, PictureShape::Wide, 1.0f, 0, {1920, 1080}},
      {1920, 1080, PictureShape::FourThree, 1.0f, 0, {1440, 1080}},
      {1920, 1080, PictureShape::Stretched, 1.0f, 0, {1440, 1080}},
      {2560, 1080, PictureShape::Wide, 0.5f, 0, {1280, 540}},
      {1281, 721, PictureShape::Wide, 0.5f, 0, {641, 361}},  // rounded
      {1280, 720, PictureShape::Wide, 2.0f, 2048, {2048, 1440}},  // the renderer's limit
      {1, 1, PictureShape::Wide, 0.5f, 0, {1, 1}},                // never empty
      {720, 1280, PictureShape::FourThree, 1.0f, 0, {720, 540}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.scale);
    const FrameSize size = BackBufferSize(c.width, c.height, c.shape, c.scale, c.largest);
    EXPECT_EQ(size.width, c.expected.width);
    EXPECT_EQ(size.height, c.expected.height);
  }
}
