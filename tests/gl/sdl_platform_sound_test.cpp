#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sdl/sdl_platform.h"
#include "platform/silent_audio.h"

namespace {

// 0 when the opened platform serves a working sound device; else why not.
int ServedSound() {
  SdlPlatform platform;
  if (!platform.OpenQuietly()) return 3;
  AudioDevice* audio = platform.Services().audio;
  if (audio == nullptr) return 4;
  if (dynamic_cast<SilentAudio*>(audio) != nullptr) return 5;
  const std::uint8_t silence[64] = {};
  PcmFormat format;
  format.channels = 1;
  format.samplesPerSecond = 22050;
  format.bitsPerSample = 16;
  format.blockAlign = 2;
  format.averageBytesPerSecond = 44100;
  if (audio->CreateBuffer(format, silence, sizeof silence) == kNoSound) return 6;
  platform.Close();
  return 0;
}

}  // namespace

// The sound device is opened on a thread of its own while the window comes
// up; the platform must come out with that device, not the silent stand-in,
// whenever the sound library opens at all (its null output always does). In
// a process of its own: the library reads its output setting once.
TEST(SdlPlatformSound, TheSoundOpenedBesideTheWindowIsTheOneServed) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("ALSOFT_DRIVERS", "null", 1);
        for (int open = 0; open < 2; ++open) {  // and again after a close
          const int problem = ServedSound();
          if (problem != 0) std::_Exit(problem);
        }
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "");
}
