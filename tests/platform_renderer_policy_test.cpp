/*
 * Checks how a renderer's name, the video driver, vsync and the refresh time become a
 * RendererPolicy. Telling software renderers from GPUs by name is tested alone first, since that
 * choice decides which workarounds are on. One GPU policy is then checked field by field, and a
 * software policy over a table of drivers and refresh times.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/display_settings.h"
#include "platform/sdl/gl_renderer_policy.h"

namespace {

using std::chrono::microseconds;

// "LLVM" in a name is not enough to make it software, as the Radeon row carries it too. An empty
// or null name counts as not software.
TEST(RendererPolicy, SoftwareRenderersAreKnownByName) {
  const struct {
    const char* renderer;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa swrast", true},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"", false},
      {nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.renderer != nullptr ? c.renderer : "(null)");
    EXPECT_EQ(IsSoftwareRenderer(c.renderer), c.software);
  }
}

// A GPU gets the plain device; each software workaround is a field of its own.
TEST(RendererPolicy, AGpuGetsNoSoftwareWorkarounds) {
  // The GPU's frame time is the refresh time as given, 6944, where the software renderer below
  // gets two refreshes, 13888. Its showing time is zero even with vsync on.
  const RendererPolicy gpu = RendererPolicyFor("NVIDIA GeForce GTX 1060/PCIe/SSE2", "x11", true, microseconds{6944});
  EXPECT_FALSE(gpu.software);
  EXPECT_EQ(gpu.showingTime, microseconds{0});
  EXPECT_EQ(gpu.frameTime, microseconds{6944});
  EXPECT_FALSE(gpu.swapKeepsPicture);
  EXPECT_FALSE(gpu.backgroundLast);
  EXPECT_FALSE(gpu.leaveOutClearHoles);
  EXPECT_TRUE(gpu.oneLevelWithoutMipFilter);
  EXPECT_EQ(gpu.autoSamples, kAutoAntiAliasing);
  EXPECT_EQ(gpu.autoAnisotropy, kAutoAnisotropy);
}

TEST(RendererPolicy, TheSoftwareRendererGetsItsWorkaroundsByDriverAndVsync) {
  const struct {
    const char* videoDriver;
    bool vsync;
    microseconds refresh;
    // At 4166 two refreshes make 8332, which is too short, so three are taken: 12498. At 13333 one
    // is enough.
    microseconds frameTime;  // whole refreshes, at least a usual raster's time
    // With vsync this is the frame time less 1000 microseconds, so 16667 gives 15667; without
    // vsync it is zero.
    microseconds showingTime;
    // True in the x11 rows whatever the vsync; wayland and an unknown (null) driver give false.
    bool swapKeepsPicture;
  } cases[] = {
      {"x11", true, microseconds{16667}, microseconds{16667}, microseconds{15667}, true},
      {"x11", false, microseconds{16667}, microseconds{16667}, microseconds{0}, true},
      {"wayland", true, microseconds{16667}, microseconds{16667}, microseconds{15667}, false},
      {nullptr, true, microseconds{16667}, microseconds{16667}, microseconds{15667}, false},
      {"x11", true, microseconds{6944}, microseconds{13888}, microseconds{12888}, true},
      {"x11", true, microseconds{13333}, microseconds{13333}, microseconds{12333}, true},
      {"x11", true, microseconds{4166}, microseconds{12498}, microseconds{11498}, true},
      {"x11", true, microseconds{0}, microseconds{16667}, microseconds{15667}, true},  // unknown: 60 Hz
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.videoDriver != nullptr ? c.videoDriver : "(null)");
    SCOPED_TRACE(c.vsync ? "vsync" : "no vsync");
    const RendererPolicy policy =
        RendererPolicyFor("llvmpipe (LLVM 15.0.6, 256 bits)", c.videoDriver, c.vsync, c.refresh);
    EXPECT_TRUE(policy.software);
    EXPECT_EQ(policy.showingTime, c.showingTime);
    EXPECT_EQ(policy.frameTime, c.frameTime);
    EXPECT_EQ(policy.swapKeepsPicture, c.swapKeepsPicture);
    EXPECT_TRUE(policy.backgroundLast);
    EXPECT_TRUE(policy.leaveOutClearHoles);
    // Automatic quality settings go to their lowest here: no extra samples and an anisotropy of 1,
    // where a GPU gets the kAuto constants.
    EXPECT_EQ(policy.autoSamples, 0);
    EXPECT_EQ(policy.autoAnisotropy, 1);
  }
}

}  // namespace
