#pragma once
// The storage of the device's render targets: the back buffer at the
// frame's size (multisampled where asked, with a buffer it is resolved
// into) and the scene target, a texture the sprite can draw.
#include <epoxy/gl.h>

struct GlTarget {
  GLuint framebuffer = 0;  // 0 until first needed
  GLuint colorBuffer = 0;  // renderbuffer (back buffer) or texture (scene)
  GLuint depthBuffer = 0;
  int width = 0;
  int height = 0;
};

// Where a multisampled back buffer is resolved before it is shown or read.
struct GlResolveBuffer {
  GLuint framebuffer = 0;
  GLuint color = 0;
};

// Gives the target (its size set) storage, cleared black and far, as a frame
// that builds on an undrawn target finds it; depth writes are left on. The
// back buffer takes `samples` (> 1: multisampled, resolved into `resolved`).
// On failure logs one line, deletes what it made and returns false.
bool MakeTargetStorage(GlTarget& target, bool backBuffer, int samples, GlResolveBuffer& resolved);

// Deletes what MakeTargetStorage made, leaving the size; the target has no
// storage then until it is made again.
void ReleaseTargetStorage(GlTarget& target, bool backBuffer, GlResolveBuffer& resolved);

// The scene target for a back buffer of that size: as large, and never
// smaller than 1024 x 512 (the 640 x 480 frame's).
void SizeSceneTarget(GlTarget& scene, int backWidth, int backHeight);

// The window's buffers hold what the back buffer does (8-bit colour, 24-bit
// depth), so a frame can be drawn in them. Leaves the window's framebuffer bound.
bool WindowBufferLikeOurs();
