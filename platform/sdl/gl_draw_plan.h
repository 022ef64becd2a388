#pragma once
// How a recorded frame goes to GL, decided from the records alone: which
// draws join into one GL draw, what is off screen, which background may be
// drawn last, which quads may leave a clear hole out. No GL here.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/mesh_data.h"
#include "platform/sdl/clear_texels.h"
#include "platform/sdl/gl_recorded_frame.h"

// A run of a subset's triangles, in their own order, and the box around them.
struct Chunk {
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  Box box;
};

// What the planner knows of a mesh.
struct MeshShape {
  std::vector<MeshSubset> subsets;
  Box box;  // every vertex a subset uses
  // Subset s is chunks[firstChunk[s]] up to chunks[firstChunk[s + 1]]; large
  // subsets are cut so that the parts off screen need not be sent.
  std::vector<Chunk> chunks;
  std::vector<std::uint32_t> firstChunk;
  // Every vertex belongs to one subset, so neighbouring subsets can go in one draw.
  bool subsetsOwnTheirVertices = false;
};

// What the planner asks of the device's stores.
class PlanResources {
 public:
  virtual ~PlanResources() = default;
  // Every texel's alpha is 255 (false for no live texture).
  virtual bool TextureOpaque(TextureId texture) const = 0;
  virtual const MeshShape& Shape(MeshId mesh) const = 0;
  // The subset's triangles bound a convex shape: no two cover one pixel at one depth.
  virtual bool SubsetConvex(MeshId mesh, std::uint32_t subset) = 0;
};

// The point (x, y, z, 1) in clip space under the row-vector transform m
// (row-major): c = p * m.
void ToClip(float x, float y, float z, const float* m, float c[4]);

// True when the box lies wholly beyond one plane of the clip volume
// (-w <= x <= w, -w <= y <= w, 0 <= z <= w) under the row-vector transform m
// (row-major): none of it can reach the screen. Anything within rounding of a
// plane counts as inside.
bool OutsideClipVolume(const float lo[3], const float hi[3], const float* m);

// Subsets with more indices are not tested for convexity (the test is
// triangles x vertices).
constexpr std::size_t kMaxConvexTestIndices = 3 * 2048;

// True when every vertex the triangles use lies on one side of each
// triangle's plane (within rounding of the shape's size): the triangles lie
// on a convex shape, and a line of sight meets it at most twice, at two
// depths. Degenerate triangles have no plane and are passed over.
bool TrianglesBoundConvexShape(const std::vector<Vec3>& positions, const std::uint32_t* indices,
                               std::size_t count);

// From draw `at` (a mesh's) up to `end`: the longest run of the mesh's
// subsets s, s+1, ... that lie one after the other, then every repeat of
// that run straight after it (the same mesh drawn again and again with other
// transforms). One instanced draw does them all in the order they were recorded.
struct MeshRun {
  std::uint32_t perInstance = 1;  // subsets in one copy
  std::uint32_t instances = 1;
  std::uint32_t indexCount = 0;  // of one copy
};
MeshRun PlanMeshRun(const RecordedFrame& frame, std::uint32_t at, std::uint32_t end,
                    const MeshShape& shape);

// A range of a mesh's indices to draw.
struct IndexRange {
  std::uint32_t first = 0;
  std::uint32_t count = 0;
};
// One drawn copy of subsets first .. first + count - 1, whose records start at
// draw `at`: only their chunks inside the clip volume, neighbours joined, to
// `out` in order.
template <typename Out>
void VisibleRanges(const RecordedFrame& frame, const MeshShape& shape, std::uint32_t at,
                   std::uint32_t first, std::uint32_t count, Out&& out) {
  IndexRange open;
  for (std::uint32_t k = 0; k < count; ++k) {
    const float* wvp = frame.records[at + k].worldViewProjection;
    for (std::uint32_t c = shape.firstChunk[first + k]; c < shape.firstChunk[first + k + 1]; ++c) {
      const Chunk& chunk = shape.chunks[c];
      if (OutsideClipVolume(chunk.box.lo, chunk.box.hi, wvp)) continue;
      if (chunk.firstIndex != open.first + open.count) {
        if (open.count != 0) out(open);
        open = IndexRange{chunk.firstIndex, 0};
      }
      open.count = chunk.firstIndex + chunk.indexCount - open.first;
    }
  }
  if (open.count != 0) out(open);
}

// Whatever lies under them, the command's draws leave the same colour and
// depth: depth-tested and written, and every fragment fully opaque.
bool DrawsOpaque(const RecordedFrame& frame, const Command& command, const PlanResources& resources);

// How far in front of the cleared depth a background must stay to be drawn
// last: far more than 24-bit depth and float rounding can move it.
constexpr float kBackgroundDepthRoom = 1.0f / 65536.0f;

// Command `at` is one convex opaque mesh drawn straight after a depth clear,
// wholly in front of the cleared depth, with opaque draws after it: it may
// be drawn after them with a strict depth test, for the same picture.
bool IsBackground(const RecordedFrame& frame, std::size_t at, PlanResources& resources);
// The last of the opaque commands straight after the background at `at`.
std::size_t LastOpaqueAfter(const RecordedFrame& frame, std::size_t at,
                            const PlanResources& resources);

// A quad is drawn round a clear hole only when the hole is at least this
// many pixels on each side (so the three more draws pay), found on a grid
// of blocks of kHoleCell pixels, at most kMaxHoleCells a side.
constexpr int kHolePixels = 64;
constexpr int kHoleCell = 16;
constexpr int kMaxHoleCells = 128;

// A batch drawn like this may leave out what of its picture is clear:
// blended by source alpha onto what is there, writing no depth.
bool StatesMayLeaveHoles(const RenderStates& states);

// The picture a quad samples, as the hole search needs it.
struct HolePicture {
  const ClearTexelMap* clear = nullptr;
  int width = 0;
  int height = 0;
};
// Reused by the hole search; reserved once, so that it allocates nothing.
struct HoleScratch {
  std::vector<std::uint8_t> cells;
  std::vector<int> rows;
  void Reserve();
};
// Quad `draw` is a screen-aligned rectangle of the picture inside `viewport`
// (GL window pixels), and a large part of it samples clear texels alone: its
// box on screen and that hole.
bool FindClearHole(const RecordedFrame& frame, std::uint32_t draw, const HolePicture& picture,
                   const PixelRect& viewport, HoleScratch& scratch, PixelRect& box, PixelRect& hole);
// The box less the hole, in four bands that never overlap (some may be
// empty), so that each pixel the quad covers outside the hole is drawn once,
// as the whole quad would.
void BandsAroundHole(const PixelRect& box, const PixelRect& hole, PixelRect bands[4]);
