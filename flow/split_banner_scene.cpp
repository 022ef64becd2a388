#include "flow/split_banner_scene.h"

namespace {
constexpr float kU[4] = {0, 1, 1, 0};
constexpr float kV[4] = {0, 0, 1, 1};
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
  device.SetCullMode(Cull::None);  // seen from both ways
  device.SetLighting(false);
  device.SetTransform(TransformKind::World, MatrixIdentity());
  device.SetTexture(game.worldTextures.splitBannerTexture);
  SignVertex quad[4];
  for (int i = 0; i < gates.count; ++i) {
    Vec3 corners[4];
    SplitBannerCorners(gates.gates[i], corners);
    for (int k = 0; k < 4; ++k) {
      quad[k].x = corners[k].x;
      quad[k].y = corners[k].y;
      quad[k].z = corners[k].z;
      quad[k].u = kU[k];
      quad[k].v = kV[k];
    }
    device.DrawQuadFan(quad);
  }
}
