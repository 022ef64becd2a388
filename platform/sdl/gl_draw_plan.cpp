/*
 * Works out where a recorded frame can be drawn with less work for the same picture. PlanMeshRun
 * and OutsideClipVolume serve joining and culling. IsBackground combines DrawsOpaque, a depth
 * bound and the device's convexity answer, and LastOpaqueAfter then tells how far back that draw
 * may move. For blended quads, StatesMayLeaveHoles must have accepted the batch first, because
 * FindClearHole looks only at geometry and texels; BandsAroundHole then cuts up what remains. In
 * each case a refusal just means the ordinary draw.
 */
#include "platform/sdl/gl_draw_plan.h"

#include <algorithm>
#include <cmath>

namespace {
// Slack of the clip test against rounding, relative to the sizes summed.
constexpr float kClipSlack = 1e-5f;
}  // namespace

void ToClip(float x, float y, float z, const float* m, float c[4]) {
  for (int j = 0; j < 4; ++j) c[j] = x * m[j] + y * m[4 + j] + z * m[8 + j] + m[12 + j];
}

bool OutsideClipVolume(const float lo[3], const float hi[3], const float* m) {
  // One bit per plane, kept only while every corner so far lies beyond it. A box whose corners are
  // beyond different planes counts as inside even if it misses the volume: that costs a draw but
  // loses no pixel.
  unsigned outsideAll = 0x3fu;
  for (int corner = 0; corner < 8; ++corner) {
    const float p[3] = {(corner & 1) != 0 ? hi[0] : lo[0], (corner & 2) != 0 ? hi[1] : lo[1],
                        (corner & 4) != 0 ? hi[2] : lo[2]};
    float c[4];
    ToClip(p[0], p[1], p[2], m, c);
    float size[4];
    for (int j = 0; j < 4; ++j) {
      // Rounding error grows with the terms, not with their sum: 1000 - 999.99 is only 0.01, but
      // its size is about 2000, so an excess below roughly 0.02 proves nothing.
      size[j] = std::fabs(p[0] * m[j]) + std::fabs(p[1] * m[4 + j]) + std::fabs(p[2] * m[8 + j]) +
                std::fabs(m[12 + j]);
    }
    const float w = c[3];
    const auto beyond = [&](float excess, int axis) {
      return excess > kClipSlack * (size[axis] + size[3]);
    };
    unsigned outside = 0;
    outside |= beyond(c[0] - w, 0) ? 0x01u : 0u;
    outside |= beyond(-w - c[0], 0) ? 0x02u : 0u;
    outside |= beyond(c[1] - w, 1) ? 0x04u : 0u;
    outside |= beyond(-w - c[1], 1) ? 0x08u : 0u;
    outside |= beyond(c[2] - w, 2) ? 0x10u : 0u;
    outside |= beyond(-c[2], 2) ? 0x20u : 0u;
    outsideAll &= outside;
    if (outsideAll == 0) return false;
  }
  return true;
}

bool TrianglesBoundConvexShape(const std::vector<Vec3>& positions, const std::uint32_t* indices,
                               std::size_t count) {
  if (count < 3 || count > kMaxConvexTestIndices) return false;
  // Each vertex once, since triangles share them and every one is measured against every plane.
  std::vector<std::uint32_t> used(indices, indices + count);
  std::sort(used.begin(), used.end());
  used.erase(std::unique(used.begin(), used.end()), used.end());
  double lo[3] = {1e300, 1e300, 1e300};
  double hi[3] = {-1e300, -1e300, -1e300};
  for (const std::uint32_t i : used) {
    const double p[3] = {positions[i].x, positions[i].y, positions[i].z};
    for (int a = 0; a < 3; ++a) {
      lo[a] = std::min(lo[a], p[a]);
      hi[a] = std::max(hi[a], p[a]);
    }
  }
  // The diagonal of the bounding box; both tolerances scale with it, so the units of the model do
  // not matter.
  const double size = std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                                (hi[2] - lo[2]) * (hi[2] - lo[2]));
  bool anyPlane = false;
  for (std::size_t t = 0; t + 2 < count; t += 3) {
    const Vec3& a = positions[indices[t]];
    const Vec3& b = positions[indices[t + 1]];
    const Vec3& c = positions[indices[t + 2]];
    const double u[3] = {double{b.x} - a.x, double{b.y} - a.y, double{b.z} - a.z};
    const double v[3] = {double{c.x} - a.x, double{c.y} - a.y, double{c.z} - a.z};
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                         u[0] * v[1] - u[1] * v[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // The length is twice the triangle's area, hence the square of the size. When all points
    // coincide both sides are 0 and the triangle is skipped.
    if (!(length > 1e-12 * size * size)) continue;
    // The distances below are left multiplied by the normal's length, and so is the tolerance: a
    // shape with diagonal 10 may stray 0.0001 from a plane.
    const double tolerance = 1e-5 * size * length;
    double least = 0.0;
    double most = 0.0;
    for (const std::uint32_t i : used) {
      const Vec3& p = positions[i];
      const double d = n[0] * (double{p.x} - a.x) + n[1] * (double{p.y} - a.y) +
                       n[2] * (double{p.z} - a.z);
      least = std::min(least, d);
      most = std::max(most, d);
    }
    // Only vertices on both sides refuse the shape, so the winding of the triangles does not
    // matter and a flat mesh passes.
    if (most > tolerance && least < -tolerance) return false;
    anyPlane = true;
  }
  // False when every triangle was degenerate, as nothing was then tested.
  return anyPlane;
}

MeshRun PlanMeshRun(const RecordedFrame& frame, std::uint32_t at, std::uint32_t end,
                    const MeshShape& shape) {
  const RecordedDraw& first = frame.draws[at];
  const auto continues = [&](std::uint32_t index, std::uint32_t subset) {
    return index < end && frame.draws[index].mesh == first.mesh && frame.draws[index].subset == subset;
  };
  MeshRun run;
  if (shape.subsetsOwnTheirVertices) {
    // perInstance is both the length so far and the offset of the next candidate: draw at + n must
    // show subset first + n.
    while (first.subset + run.perInstance < shape.subsets.size() &&
           continues(at + run.perInstance, first.subset + run.perInstance)) {
      const MeshSubset& before = shape.subsets[first.subset + run.perInstance - 1];
      const MeshSubset& next = shape.subsets[first.subset + run.perInstance];
      // One draw takes one unbroken range of indices, so a gap between subsets ends the run.
      if (before.firstIndex + before.indexCount != next.firstIndex) break;
      ++run.perInstance;
    }
  }
  // The first copy is already counted. Subsets 0 1 0 1 0 of a two-subset mesh that can be joined
  // give perInstance 2 and instances 2; the last 0 is an incomplete copy and is left for the next
  // run.
  for (;;) {
    const std::uint32_t start = at + run.instances * run.perInstance;
    bool repeats = true;
    for (std::uint32_t k = 0; k < run.perInstance && repeats; ++k) {
      repeats = continues(start + k, first.subset + k);
    }
    if (!repeats) break;
    ++run.instances;
  }
  for (std::uint32_t k = 0; k < run.perInstance; ++k) {
    run.indexCount += shape.subsets[first.subset + k].indexCount;
  }
  return run;
}

bool DrawsOpaque(const RecordedFrame& frame, const Command& command, const PlanResources& resources) {
  if (command.kind != CommandKind::Draws || command.drawCount == 0) return false;
  const RenderStates& states = command.batch.states;
  // Without a depth write the draw would leave the old depth showing through, even with opaque
  // colour.
  if (!states.zEnable || !states.zWriteEnable) return false;
  // Blending then gives the source alone when its alpha is 1.
  const bool blendIgnoresDestination =
      !states.alphaBlendEnable ||
      (states.destBlend == Blend::InvSrcAlpha &&
       (states.srcBlend == Blend::SrcAlpha || states.srcBlend == Blend::One));
  if (!blendIgnoresDestination) return false;
  // With blending off, alpha has no part in the colour written, so the texture and the draws need
  // no look.
  if (!states.alphaBlendEnable) return true;
  if (command.batch.texture != kNoTexture && !resources.TextureOpaque(command.batch.texture)) {
    return false;
  }
  const std::uint32_t end = command.firstDraw + command.drawCount;
  for (std::uint32_t i = command.firstDraw; i < end; ++i) {
    const RecordedDraw& draw = frame.draws[i];
    if (draw.mesh == kNoMesh) {
      for (std::uint32_t v = 4 * draw.quad; v < 4 * draw.quad + 4; ++v) {
        // The top byte is alpha. Four corners at 255 give 255 all over the quad, since the inside
        // is interpolated from them.
        if ((frame.quadVertices[v].color >> 24) != 0xffu) return false;
      }
      continue;
    }
    // Meshes carry no vertex colour: alpha is the lit diffuse alpha or 1.
    if (states.lighting && !(frame.records[i].litDiffuse[3] >= 1.0f)) return false;
  }
  return true;
}

bool IsBackground(const RecordedFrame& frame, std::size_t at, PlanResources& resources) {
  const std::vector<Command>& commands = frame.commands;
  // Needs the clear before it and at least one command after it to be drawn behind.
  if (at == 0 || at + 1 >= commands.size()) return false;
  const Command& clear = commands[at - 1];
  const Command& command = commands[at];
  if (clear.kind != CommandKind::Clear || !clear.clearDepth) return false;
  // Convexity is known for one subset at a time; two draws could cover a pixel at the same depth,
  // where a strict test would change which one wins.
  if (command.kind != CommandKind::Draws || command.drawCount != 1) return false;
  const RecordedDraw& draw = frame.draws[command.firstDraw];
  if (draw.mesh == kNoMesh) return false;
  // A blended command straight after would need the background already under it.
  if (!DrawsOpaque(frame, command, resources) || !DrawsOpaque(frame, commands[at + 1], resources)) {
    return false;
  }
  // Every fragment lies in front of the cleared depth, with room to spare
  // for rounding, so one tied with the clear cannot be lost by the strict test.
  // Depth is z / w, linear in clip space: the box's corners bound the mesh.
  const Box& box = resources.Shape(draw.mesh).box;
  const float limit = clear.clearDepthValue - kBackgroundDepthRoom;
  const float* m = frame.records[command.firstDraw].worldViewProjection;
  for (int corner = 0; corner < 8; ++corner) {
    const float p[3] = {(corner & 1) != 0 ? box.hi[0] : box.lo[0],
                        (corner & 2) != 0 ? box.hi[1] : box.lo[1],
                        (corner & 4) != 0 ? box.hi[2] : box.lo[2]};
    float c[4];
    ToClip(p[0], p[1], p[2], m, c);
    // Compared without dividing by w. The condition is linear, so once it holds at all eight
    // corners it holds for every point of the box, and corners with w at or below 0 need no case
    // of their own.
    if (!(c[2] <= limit * c[3])) return false;
  }
  // Asked last: the first ask of a mesh reads its buffers back.
  return resources.SubsetConvex(draw.mesh, draw.subset);
}

std::size_t LastOpaqueAfter(const RecordedFrame& frame, std::size_t at,
                            const PlanResources& resources) {
  // Starts at the next command without testing it, because IsBackground has already found it
  // opaque; call this only after that returned true.
  std::size_t last = at + 1;
  while (last + 1 < frame.commands.size() && DrawsOpaque(frame, frame.commands[last + 1], resources)) {
    ++last;
  }
  return last;
}

// A fragment whose filtered texels are all clear has alpha 0, and blending by
// source alpha keeps the pixel under it as it was; so where a whole block of
// the quad samples only clear texels, that block can be left out with the
// scissor, and the rest is the same quad, drawn with the same corners.
bool StatesMayLeaveHoles(const RenderStates& states) {
  // A source alpha of 0 removes the source, and either destination factor then keeps the pixel
  // whole. Depth must not be written either, or the hole would lack it; GL writes none with the
  // depth test off, so zWriteEnable alone is no bar.
  return states.alphaBlendEnable && states.srcBlend == Blend::SrcAlpha &&
         (states.destBlend == Blend::InvSrcAlpha || states.destBlend == Blend::One) &&
         !(states.zEnable && states.zWriteEnable);
}

void HoleScratch::Reserve() {
  cells.reserve(static_cast<std::size_t>(kMaxHoleCells) * kMaxHoleCells);
  // LargestClearRect takes two arrays of width + 1, and FindClearHole refuses grids wider than
  // kMaxHoleCells, so this is always enough.
  rows.reserve(2 * (kMaxHoleCells + 1));
}

// Projects the corners to window pixels, derives texels per pixel on each axis, asks the map about
// each block of pixels and takes the largest rectangle of clear blocks. The draw must be a quad's
// and picture.clear must be set. box and hole may be partly written on failure, so read them only
// when this returns true.
bool FindClearHole(const RecordedFrame& frame, std::uint32_t draw, const HolePicture& picture,
                   const PixelRect& viewport, HoleScratch& scratch, PixelRect& box, PixelRect& hole) {
  const QuadVertex* v = &frame.quadVertices[std::size_t{frame.draws[draw].quad} * 4];
  const float* m = frame.records[draw].worldViewProjection;
  float x[4];
  float y[4];
  float w0 = 0.0f;
  const PixelRect& view = viewport;
  for (int i = 0; i < 4; ++i) {
    float c[4];
    ToClip(v[i].x, v[i].y, v[i].z, m, c);
    // Equal w: no perspective, so the picture maps onto the screen affinely.
    if (i == 0) w0 = c[3];
    if (!(c[3] > 0.0f) || c[3] != w0) return false;
    // From -1..1 to the viewport: at x / w = 0.5 a viewport from 0 to 800 gives 600.
    x[i] = static_cast<float>(view.x0) + (c[0] / c[3] + 1.0f) * 0.5f * static_cast<float>(view.x1 - view.x0);
    y[i] = static_cast<float>(view.y0) + (c[1] / c[3] + 1.0f) * 0.5f * static_cast<float>(view.y1 - view.y0);
  }
  // An upright rectangle whose u goes with x alone and v with y alone, its
  // corners in either turn round it.
  int across = 0;  // the corner beside corner 0 along x
  int down = 0;    // the corner beside corner 0 along y
  if (x[0] == x[3] && x[1] == x[2] && y[0] == y[1] && y[2] == y[3] && v[0].u == v[3].u &&
      v[1].u == v[2].u && v[0].v == v[1].v && v[2].v == v[3].v) {
    across = 1;
    down = 3;
  } else if (x[0] == x[1] && x[2] == x[3] && y[0] == y[3] && y[1] == y[2] && v[0].u == v[1].u &&
             v[2].u == v[3].u && v[0].v == v[3].v && v[1].v == v[2].v) {
    across = 3;
    down = 1;
  } else {
    return false;
  }
  const float xa = x[0];
  const float xb = x[across];
  const float ya = y[0];
  const float yb = y[down];
  // A quad without width or height would divide by zero below.
  if (xa == xb || ya == yb) return false;
  const float sa = v[0].u * static_cast<float>(picture.width);
  // Signed, so a mirrored picture steps backwards; ClearAround takes its ends in either order. A
  // 256-texel picture with u from 0 to 1 over 512 pixels moves 0.5 texel per pixel.
  const float sPerPixel = (v[across].u - v[0].u) * static_cast<float>(picture.width) / (xb - xa);
  const float ta = v[0].v * static_cast<float>(picture.height);
  const float tPerPixel = (v[down].v - v[0].v) * static_cast<float>(picture.height) / (yb - ya);
  // Rounded outwards, so that pixels partly covered at the edge stay in the box, then cut to the
  // viewport.
  box.x0 = std::max(view.x0, static_cast<int>(std::floor(std::min(xa, xb))));
  box.x1 = std::min(view.x1, static_cast<int>(std::ceil(std::max(xa, xb))));
  box.y0 = std::max(view.y0, static_cast<int>(std::floor(std::min(ya, yb))));
  box.y1 = std::min(view.y1, static_cast<int>(std::ceil(std::max(ya, yb))));
  if (box.x1 - box.x0 < kHolePixels || box.y1 - box.y0 < kHolePixels) return false;
  const int cellsX = (box.x1 - box.x0 + kHoleCell - 1) / kHoleCell;
  const int cellsY = (box.y1 - box.y0 + kHoleCell - 1) / kHoleCell;
  // Also keeps the grid within what Reserve set aside; with 16-pixel blocks the limit is 2048
  // pixels a side.
  if (cellsX > kMaxHoleCells || cellsY > kMaxHoleCells) return false;
  scratch.cells.assign(static_cast<std::size_t>(cellsX) * cellsY, 0);
  for (int cy = 0; cy < cellsY; ++cy) {
    // The pixel centres of the block, and where they sample the picture.
    const float firstY = static_cast<float>(box.y0 + cy * kHoleCell) + 0.5f;
    // The last block may be cut short: a box from 0 to 70 has five blocks, and the last has its
    // centres from 64.5 to 69.5.
    const float lastY = static_cast<float>(std::min(box.y1, box.y0 + (cy + 1) * kHoleCell)) - 0.5f;
    const float t0 = ta + (firstY - ya) * tPerPixel;
    const float t1 = ta + (lastY - ya) * tPerPixel;
    for (int cx = 0; cx < cellsX; ++cx) {
      const float firstX = static_cast<float>(box.x0 + cx * kHoleCell) + 0.5f;
      const float lastX = static_cast<float>(std::min(box.x1, box.x0 + (cx + 1) * kHoleCell)) - 0.5f;
      const float s0 = sa + (firstX - xa) * sPerPixel;
      const float s1 = sa + (lastX - xa) * sPerPixel;
      // The end centres are enough: the mapping is affine, so the pixels between them sample
      // between these points, and ClearAround adds the reach of the filter.
      scratch.cells[static_cast<std::size_t>(cy) * cellsX + cx] = picture.clear->ClearAround(s0, t0, s1, t1);
    }
  }
  const CellRect cells = LargestClearRect(scratch.cells, cellsX, cellsY, scratch.rows);
  hole.x0 = box.x0 + cells.x0 * kHoleCell;
  hole.y0 = box.y0 + cells.y0 * kHoleCell;
  // A hole that includes a cut block would end past the box: five blocks give 80 where the box
  // ends at 70.
  hole.x1 = std::min(box.x1, box.x0 + cells.x1 * kHoleCell);
  hole.y1 = std::min(box.y1, box.y0 + cells.y1 * kHoleCell);
  // Measured by area after the cut, 4096 pixels at least, so a hole of 32 x 128 passes.
  return cells.Area() > 0 && (hole.x1 - hole.x0) * (hole.y1 - hole.y0) >= kHolePixels * kHolePixels;
}

void BandsAroundHole(const PixelRect& box, const PixelRect& hole, PixelRect bands[4]) {
  // The first two bands span the whole width and the other two only the hole's height, so the
  // corners are covered once. For a box of 0..200 and a hole of 64..128 on both axes, the last two
  // are 0..64 and 128..200 wide. Where the hole touches the box's edge, that band is empty.
  bands[0] = {box.x0, box.y0, box.x1, hole.y0};
  bands[1] = {box.x0, hole.y1, box.x1, box.y1};
  bands[2] = {box.x0, hole.y0, hole.x0, hole.y1};
  bands[3] = {hole.x1, hole.y0, box.x1, hole.y1};
}
