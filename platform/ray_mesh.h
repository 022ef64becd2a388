#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math.h"

// Farther from the origin than any stage reaches, and well inside what the
// ray tracer takes: a coordinate beyond this (or not a number) is never cast.
constexpr float kFarthestCastCoordinate = 1e6f;
bool InsideCastRange(const Vec3& point);

struct RayHit {
  bool hit = false;
  std::uint32_t face = 0;  // triangle index: its corners are indices[3f..3f+2]
  float t = 0.0f;          // hit point = origin + t * direction
};

// Nearest-hit ray casts against a triangle mesh, faces hit from both sides.
// Owns a copy of the positions and triangle indices for the collision code.
class RayMesh {
 public:
  RayMesh();
  ~RayMesh();
  RayMesh(const RayMesh&) = delete;
  RayMesh& operator=(const RayMesh&) = delete;

  // Replaces the geometry. An empty mesh hits nothing.
  void Build(const std::vector<Vec3>& positions, const std::vector<std::uint32_t>& indices);
  void Clear();
  bool Empty() const { return indices_.empty(); }

  // t is in units of the direction's length; a zero direction hits nothing.
  // An origin or direction outside the cast range hits nothing and is logged
  // once for the mesh.
  RayHit Intersect(const Vec3& origin, const Vec3& direction) const;

  const std::vector<Vec3>& Positions() const { return positions_; }
  const std::vector<std::uint32_t>& Indices() const { return indices_; }

 private:
  struct Scene;
  std::vector<Vec3> positions_;
  std::vector<std::uint32_t> indices_;
  std::unique_ptr<Scene> scene_;
  mutable bool refusedCast_ = false;
};

// The plain loop over every triangle that the ray-cast benchmark compares against.
RayHit IntersectBruteForce(const std::vector<Vec3>& positions,
                           const std::vector<std::uint32_t>& indices, const Vec3& origin,
                           const Vec3& direction);
