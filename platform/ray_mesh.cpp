#include "platform/ray_mesh.h"

// Placeholder until this module is written.
struct RayMesh::Scene {};
RayMesh::RayMesh() = default;
RayMesh::~RayMesh() = default;
void RayMesh::Build(const std::vector<Vec3>& positions, const std::vector<std::uint32_t>& indices) { positions_ = positions; indices_ = indices; }
void RayMesh::Clear() { positions_.clear(); indices_.clear(); }
RayHit RayMesh::Intersect(const Vec3&, const Vec3&) const { return {}; }
RayHit IntersectBruteForce(const std::vector<Vec3>&, const std::vector<std::uint32_t>&, const Vec3&, const Vec3&) { return {}; }
