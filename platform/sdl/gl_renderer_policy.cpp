#include "platform/sdl/gl_renderer_policy.h"

#include <cstdlib>
#include <cstring>

#include "platform/display_settings.h"

namespace {
// A software renderer's raster is done 4 to 12 ms into the frame, rarely 15
// (measured on the three stages). Its frames are whole refreshes long, at
// least the usual raster, and shown 1 ms before the next begins, which
// leaves the copy to the window room.
constexpr std::chrono::microseconds kSoftwareRaster{12000};
constexpr std::chrono::microseconds kCopyToWindow{1000};
}  // namespace

bool IsSoftwareRenderer(const char* rendererName) {
  if (rendererName == nullptr) return false;
  for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
    if (std::strstr(rendererName, name) != nullptr) return true;
  }
  return false;
}

RendererPolicy RendererPolicyFor(const char* rendererName, const char* videoDriver, bool vsync,
                                 std::chrono::microseconds refresh) {
  RendererPolicy policy;
  if (refresh.count() <= 0) refresh = policy.frameTime;
  policy.frameTime = refresh;
  policy.software = IsSoftwareRenderer(rendererName);
  if (!policy.software) {
    policy.autoSamples = kAutoAntiAliasing;
    policy.autoAnisotropy = kAutoAnisotropy;
    return policy;
  }
  // The player's vsync setting turns the stand-in for it off too.
  if (vsync) {
    const auto refreshes = (kSoftwareRaster.count() + refresh.count() - 1) / refresh.count();
    policy.frameTime = refresh * refreshes;
    policy.showingTime = policy.frameTime - kCopyToWindow;
  }
  policy.swapKeepsPicture = videoDriver != nullptr && std::strcmp(videoDriver, "x11") == 0;
  policy.backgroundLast = true;
  policy.leaveOutClearHoles = true;
  return policy;
}

void SetSoftwareRendererEnvironment() {
  // A software renderer would start a thread per core for a 640 x 480
  // picture; a few are plenty.
  setenv("LP_NUM_THREADS", "4", 0);
  // Mesa then runs its driver work (vertex shading, triangle setup) on a
  // thread of its own, beside the game's next frame, instead of inside our
  // calls. mesa_glthread=false turns it off. Mesa would print a line about
  // the setting at every start; "silent" hushes only such notices (its
  // warnings need MESA_DEBUG set at all).
  if (getenv("mesa_glthread") == nullptr) {
    setenv("mesa_glthread", "true", 0);
    setenv("MESA_DEBUG", "silent", 0);
  }
}
