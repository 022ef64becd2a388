#pragma once
#include <chrono>

// What the GL device does differently on the renderer it finds, chosen in
// this one place. A GPU gets the plain device: frames swapped as drawn, every
// draw in call order, anti-aliasing and anisotropic filtering by default.
// Mesa's CPU renderers (llvmpipe and kin) get the workarounds that save them
// raster time or stand in for what they lack; each is a field below.
struct RendererPolicy {
  bool software = false;

  // No vertical blank to wait for: each frame is held to a showing time
  // after its scene began (see FramePacer). Zero: shown when done.
  std::chrono::microseconds showingTime{0};
  // The time from one frame to the next the loop keeps: the screen's
  // refresh, or with a showing time the fewest whole refreshes a software
  // raster fits in.
  std::chrono::microseconds frameTime{16667};
  // The window's back buffer keeps its picture across a swap (a copying
  // swap, as the software renderers on X do), so frames of the back buffer's
  // size are drawn straight into it instead of being copied there.
  bool swapKeepsPicture = false;
  // A convex opaque mesh drawn first after a depth clear (a sky) is drawn
  // after the opaque draws in front of it instead, so it is shaded only
  // where it shows. The picture is the same; it reads the mesh's buffers
  // back once, which a GPU would stall on to save fill it has plenty of.
  bool backgroundLast = false;
  // Large blended quads are drawn round the part of their picture that is
  // wholly clear. The same picture for three draws more.
  bool leaveOutClearHoles = false;
  // Pictures of one level are sampled without mip filtering: the same texels
  // everywhere, one filter step fewer, and Mesa 22.3.6's llvmpipe draws them
  // white with mip-linear filtering of one level. On for every renderer.
  bool oneLevelWithoutMipFilter = true;

  // What the "auto" quality settings become.
  int autoSamples = 0;
  int autoAnisotropy = 1;
};

// Mesa's CPU renderers, by the GL_RENDERER string.
bool IsSoftwareRenderer(const char* rendererName);

// The policy for a renderer, the video driver SDL runs on ("x11", ...),
// whether the player asked for vsync (which the showing time stands in for)
// and the screen's refresh period. Null names count as unknown: a GPU's policy.
RendererPolicy RendererPolicyFor(const char* rendererName, const char* videoDriver, bool vsync,
                                 std::chrono::microseconds refresh);

// Settings only the software renderer reads, made before any GL driver loads
// (a player's own setting wins; other drivers ignore them). Not thread-safe:
// call before any other thread may read the environment.
void SetSoftwareRendererEnvironment();
