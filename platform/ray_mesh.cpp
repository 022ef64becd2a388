#include "platform/ray_mesh.h"

#include <cmath>
#include <limits>

// Placeholder scene: every cast walks all triangles until the accelerated one lands.
struct RayMesh::Scene {};

RayMesh::RayMesh() = default;
RayMesh::~RayMesh() = default;

void RayMesh::Build(const std::vector<Vec3>& positions, const std::vector<std::uint32_t>& indices) {
  positions_ = positions;
  indices_ = indices;
  indices_.resize(indices_.size() - indices_.size() % 3);
}

void RayMesh::Clear() {
  positions_.clear();
  indices_.clear();
  scene_.reset();
}

RayHit RayMesh::Intersect(const Vec3& origin, const Vec3& direction) const {
  return IntersectBruteForce(positions_, indices_, origin, direction);
}

RayHit IntersectBruteForce(const std::vector<Vec3>& positions,
                           const std::vector<std::uint32_t>& indices, const Vec3& origin,
                           const Vec3& direction) {
  RayHit best;
  float bestT = std::numeric_limits<float>::infinity();
  const std::size_t faces = indices.size() / 3;
  for (std::size_t f = 0; f < faces; ++f) {
    const std::uint32_t i0 = indices[3 * f];
    const std::uint32_t i1 = indices[3 * f + 1];
    const std::uint32_t i2 = indices[3 * f + 2];
    if (i0 >= positions.size() || i1 >= positions.size() || i2 >= positions.size()) continue;
    const Vec3 v0 = positions[i0];
    const Vec3 e1 = positions[i1] - v0;
    const Vec3 e2 = positions[i2] - v0;
    const Vec3 p = Vec3Cross(direction, e2);
    const float det = Vec3Dot(e1, p);
    if (std::fabs(det) < 1e-12f) continue;  // parallel; both sides count otherwise
    const float inv = 1.0f / det;
    const Vec3 s = origin - v0;
    const float u = Vec3Dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f) continue;
    const Vec3 q = Vec3Cross(s, e1);
    const float v = Vec3Dot(direction, q) * inv;
    if (v < 0.0f || u + v > 1.0f) continue;
    const float t = Vec3Dot(e2, q) * inv;
    if (t < 0.0f || t >= bestT) continue;
    bestT = t;
    best.hit = true;
    best.face = static_cast<std::uint32_t>(f);
    best.t = t;
  }
  return best;
}
