#include <gtest/gtest.h>

#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_graphics.h"
#include "tests/support/ride_stage_one.h"
#include "tools/ride/scripted_ride.h"

namespace {

// A window after SIGTERM or a click on its close box: the request stays
// pending, so every poll answers it again.
class WindowAskedToClose final : public SystemPlatform {
 public:
  int polls = 0;
  std::uint32_t TimeMs() override { return 0; }
  std::uint32_t CalendarSeconds() override { return 0; }
  bool KeyDown(Key) override { return false; }
  bool BindKey(Key, const std::string&) override { return true; }
  PadState Pad() override { return {}; }
  SystemEvent PollEvent() override {
    ++polls;
    return SystemEvent::CloseRequested;
  }
  void WaitForEvent(std::uint32_t) override {}
};

}  // namespace

TEST(ScriptedRide, AWindowAskedToCloseEndsTheRide) {
  ScopedDataDir dir;
  CopyGameData(dir);
  HeadlessGraphics graphics;
  HeadlessAudio audio;
  WindowAskedToClose window;
  ride::ScriptedRide rider(graphics, audio, &window);
  rider.Boot();
  EXPECT_FALSE(rider.ToStage(1));
  EXPECT_TRUE(rider.CloseRequested());
  EXPECT_FALSE(rider.PlayFrame());
  EXPECT_EQ(window.polls, 1);  // asked once, then never again
  rider.Shutdown();
}
