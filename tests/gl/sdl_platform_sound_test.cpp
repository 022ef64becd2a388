#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sdl/sdl_platform.h"
#include "platform/silent_audio.h"

// The sound device is opened on a thread of its own while the window comes
// up; the platform must come out with that device, not the silent stand-in,
// whenever the sound library opens at all (its null output always does).
TEST(SdlPlatformSound, TheSoundOpenedBesideTheWindowIsTheOneServed) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display";
  setenv("ALSOFT_DRIVERS", "null", 1);
  for (int open = 0; open < 2; ++open) {  // and again after a close
    SdlPlatform platform;
    if (!platform.OpenQuietly()) GTEST_SKIP() << "no OpenGL 3.3 context";
    AudioDevice* audio = platform.Services().audio;
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(dynamic_cast<SilentAudio*>(audio), nullptr);
    const std::uint8_t silence[64] = {};
    PcmFormat format;
    format.channels = 1;
    format.samplesPerSecond = 22050;
    format.bitsPerSample = 16;
    format.blockAlign = 2;
    format.averageBytesPerSecond = 44100;
    EXPECT_NE(audio->CreateBuffer(format, silence, sizeof silence), kNoSound);
    platform.Close();
  }
}
