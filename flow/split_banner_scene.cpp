#include "flow/split_banner_scene.h"

namespace {
constexpr float kV[4] = {0, 0, 1, 1};

// One face of the banner, its image read left to right from the side it faces.
void DrawFace(GraphicsDevice& device, const Vec3 (&corners)[4], const int (&order)[4]) {
  constexpr float kU[4] = {0, 1, 1, 0};
  SignVertex quad[4];
  for (int k = 0; k < 4; ++k) {
    const Vec3& corner = corners[order[k]];
    quad[k].x = corner.x;
    quad[k].y = corner.y;
    quad[k].z = corner.z;
    quad[k].u = kU[k];
    quad[k].v = kV[k];
  }
  device.DrawQuadFan(quad);
}
}  // namespace

void SplitBannerCorners(const SplitGate& gate, Vec3 (&corners)[4]) {
  // Across the course: the riding direction turned a quarter about y, to the right.
  const float sideX = gate.forwardZ * gate.halfWidth;
  const float sideZ = -gate.forwardX * gate.halfWidth;
  const Vec3& c = gate.centre;
  const float top = c.y + kSplitBannerTop;
  const float bottom = c.y + kSplitBannerBottom;
  corners[0] = {c.x - sideX, top, c.z - sideZ};
  corners[1] = {c.x + sideX, top, c.z + sideZ};
  corners[2] = {c.x + sideX, bottom, c.z + sideZ};
  corners[3] = {c.x - sideX, bottom, c.z - sideZ};
}

void DrawSplitBanners(const Game& game) {
  const SplitGateSet& gates = game.splits.gates;
  if (gates.count == 0) return;
  GraphicsDevice& device = game.Graphics();
  // Two one-sided faces, so that it reads the right way round from both sides.
  constexpr int kFront[4] = {0, 1, 2, 3};
  constexpr int kBack[4] = {1, 0, 3, 2};
  device.SetCullMode(Cull::CounterClockwise);
  device.SetLighting(false);
  device.SetTransform(TransformKind::World, MatrixIdentity());
  device.SetTexture(game.worldTextures.splitBannerTexture);
  for (int i = 0; i < gates.count; ++i) {
    Vec3 corners[4];
    SplitBannerCorners(gates.gates[i], corners);
    DrawFace(device, corners, kFront);
    DrawFace(device, corners, kBack);
  }
  device.SetCullMode(Cull::None);
}
