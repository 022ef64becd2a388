#include <gtest/gtest.h>

#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_graphics.h"
#include "tests/support/ride_stage_one.h"
#include "tools/ride/scripted_ride.h"

// A close request is reported once: the ride keeps it and ends, whether it
// comes from the window during the ride or as an end signal during boot.
TEST(ScriptedRide, ACloseRequestEndsTheRideForGood) {
  struct Case {
    const char* name;
    bool signalledBeforeBoot;
    std::deque<SystemEvent> windowEvents;
  };
  const Case cases[] = {
      {"the window's close box during the ride", false,
       {SystemEvent::Shown, SystemEvent::CloseRequested}},
      {"an end signal during start-up", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedDataDir dir;
    CopyGameData(dir);
    HeadlessGraphics graphics;
    HeadlessAudio audio;
    HeadlessSystem window;
    window.events = c.windowEvents;
    window.endRequested = c.signalledBeforeBoot;
    ride::ScriptedRide rider(graphics, audio, &window);
    rider.Boot();
    EXPECT_EQ(rider.CloseRequested(), c.signalledBeforeBoot);
    EXPECT_FALSE(rider.ToStage(1));
    EXPECT_TRUE(rider.CloseRequested());
    EXPECT_FALSE(rider.PlayFrame());
    // No frame ran after the close: the game is still on its title.
    EXPECT_EQ(rider.game().flow.gameState, GameState::Title);
    EXPECT_EQ(rider.game().meshes.houseMesh.Empty(), c.signalledBeforeBoot);
    rider.Shutdown();
  }
}
