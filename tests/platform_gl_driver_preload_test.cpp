/*
 * Checks two decisions made before OpenGL starts: whether the software renderer is to be expected,
 * and which driver file it would come from. The first looks at a setting and a folder of devices,
 * here a scratch folder of empty files, so names alone matter. The second works on path strings
 * only.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/gl_driver_preload.h"
#include "tests/support/headless_game.h"

namespace {

// A GPU's render node keeps the software renderer from being loaded early,
// unless the player asked for software; anything else expects software.
TEST(GlDriverPreload, SoftwareIsExpectedOnlyWhereNoGpuCanBeDriven) {
  ScopedDataDir dir;
  dir.WriteFile("gpu/card0", "");
  dir.WriteFile("gpu/renderD128", "");
  dir.WriteFile("display-only/card0", "");
  const std::string gpu = (dir.Path() / "gpu").string();
  const std::string displayOnly = (dir.Path() / "display-only").string();
  const std::string missing = (dir.Path() / "missing").string();
  struct Case {
    const char* name;
    const char* alwaysSoftware;
    const std::string& folder;
    bool expected;
  };
  // Only "1" overrides the render node here; "0", empty and null leave the decision to the folder.
  const Case cases[] = {
      {"a render node", nullptr, gpu, false},
      {"a render node, software asked for", "1", gpu, true},
      {"a render node, software turned off", "0", gpu, false},
      {"a render node, the setting empty", "", gpu, false},
      {"a display card but no render node", nullptr, displayOnly, true},
      {"no folder of devices at all", nullptr, missing, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SoftwareGlExpected(c.alwaysSoftware, c.folder), c.expected);
  }
}

// The first argument is a colon-separated list of folders, of which the first entry wins. When it
// is null or empty, the second argument is used.
TEST(GlDriverPreload, TheDriverIsLookedForWhereMesaLooksFirst) {
  EXPECT_EQ(SoftwareGlDriverFile(nullptr, "/usr/lib/x86_64-linux-gnu/dri"),
            "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so");
  EXPECT_EQ(SoftwareGlDriverFile("/opt/mesa/dri:/usr/lib/dri", "/usr/lib/x86_64-linux-gnu/dri"),
            "/opt/mesa/dri/swrast_dri.so");
  EXPECT_EQ(SoftwareGlDriverFile("/opt/mesa/dri", ""), "/opt/mesa/dri/swrast_dri.so");
  EXPECT_EQ(SoftwareGlDriverFile("", "/usr/lib/dri"), "/usr/lib/dri/swrast_dri.so");
  // With no folder from either argument the result is empty, not "/swrast_dri.so" at the root.
  EXPECT_EQ(SoftwareGlDriverFile(nullptr, ""), "");
}

}  // namespace
