#include "platform/ray_mesh.h"

#include <embree3/rtcore.h>

#include <cmath>
#include <limits>

#include "platform/log.h"

namespace {

// One Embree device serves every mesh of the process; it holds no game state.
// One thread: a cast takes microseconds and the few builds are small, while a
// worker pool would cost a dozen idle threads and their stacks.
RTCDevice SharedDevice() {
  static const RTCDevice device = rtcNewDevice("threads=1");
  return device;
}

// The distance along the ray to the plane of face f, in plain scalar steps.
// Embree's own distance comes from kernels picked by the processor (and
// reciprocal estimates that differ between makers), so the same ride could
// end a few units in the last place apart from one machine to the next; a
// replay or a trace must not. Nothing when the ray runs along the face.
bool DistanceToFace(const std::vector<Vec3>& positions, const std::uint32_t* corners,
                    const Vec3& origin, const Vec3& direction, float& t) {
  const Vec3 v0 = positions[corners[0]];
  const Vec3 e1 = positions[corners[1]] - v0;
  const Vec3 e2 = positions[corners[2]] - v0;
  const Vec3 p = Vec3Cross(direction, e2);
  const float det = Vec3Dot(e1, p);
  if (std::fabs(det) < 1e-12f) return false;
  const Vec3 q = Vec3Cross(origin - v0, e1);
  t = Vec3Dot(e2, q) / det;
  return true;
}

bool ValidTriangle(const std::vector<Vec3>& positions, const std::uint32_t* corners) {
  return corners[0] < positions.size() && corners[1] < positions.size() &&
         corners[2] < positions.size();
}

}  // namespace

bool InsideCastRange(const Vec3& point) {
  // Written so that a NaN fails every test.
  return std::fabs(point.x) <= kFarthestCastCoordinate &&
         std::fabs(point.y) <= kFarthestCastCoordinate &&
         std::fabs(point.z) <= kFarthestCastCoordinate;
}

// The accelerated scene: only the triangles whose corners exist, with the
// index of each in our own triangle list.
struct RayMesh::Scene {
  RTCScene scene = nullptr;
  std::vector<std::uint32_t> faceOfPrimitive;

  ~Scene() {
    if (scene != nullptr) rtcReleaseScene(scene);
  }
};

RayMesh::RayMesh() = default;
RayMesh::~RayMesh() = default;

void RayMesh::Build(const std::vector<Vec3>& positions, const std::vector<std::uint32_t>& indices) {
  positions_ = positions;
  indices_ = indices;
  indices_.resize(indices_.size() - indices_.size() % 3);
  scene_.reset();

  const RTCDevice device = SharedDevice();
  if (device == nullptr || indices_.empty() || positions_.empty()) return;
  auto scene = std::make_unique<Scene>();
  const std::size_t faces = indices_.size() / 3;
  for (std::size_t f = 0; f < faces; ++f) {
    if (ValidTriangle(positions_, &indices_[3 * f])) {
      scene->faceOfPrimitive.push_back(static_cast<std::uint32_t>(f));
    }
  }
  if (scene->faceOfPrimitive.empty()) return;

  RTCGeometry geometry = rtcNewGeometry(device, RTC_GEOMETRY_TYPE_TRIANGLE);
  auto* vertices = static_cast<float*>(rtcSetNewGeometryBuffer(
      geometry, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3, 3 * sizeof(float), positions_.size()));
  auto* triangles = static_cast<std::uint32_t*>(
      rtcSetNewGeometryBuffer(geometry, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3,
                              3 * sizeof(std::uint32_t), scene->faceOfPrimitive.size()));
  if (vertices == nullptr || triangles == nullptr) {
    rtcReleaseGeometry(geometry);
    return;
  }
  for (std::size_t v = 0; v < positions_.size(); ++v) {
    vertices[3 * v] = positions_[v].x;
    vertices[3 * v + 1] = positions_[v].y;
    vertices[3 * v + 2] = positions_[v].z;
  }
  for (std::size_t p = 0; p < scene->faceOfPrimitive.size(); ++p) {
    const std::size_t f = scene->faceOfPrimitive[p];
    for (int k = 0; k < 3; ++k) triangles[3 * p + k] = indices_[3 * f + k];
  }
  rtcCommitGeometry(geometry);
  scene->scene = rtcNewScene(device);
  rtcSetSceneBuildQuality(scene->scene, RTC_BUILD_QUALITY_HIGH);
  // Watertight: a ray straight down onto a shared edge of two floor triangles
  // must not fall through the crack.
  rtcSetSceneFlags(scene->scene, RTC_SCENE_FLAG_ROBUST);
  rtcAttachGeometry(scene->scene, geometry);
  rtcReleaseGeometry(geometry);
  rtcCommitScene(scene->scene);
  scene_ = std::move(scene);
}

void RayMesh::Clear() {
  positions_.clear();
  indices_.clear();
  scene_.reset();
}

RayHit RayMesh::Intersect(const Vec3& origin, const Vec3& direction) const {
  // The ray tracer asserts on such a ray; no value the game computes is worth that.
  if (!InsideCastRange(origin) || !InsideCastRange(direction)) {
    if (!refusedCast_) LogLine("a ray from outside the world was not cast; it hits nothing");
    refusedCast_ = true;
    return RayHit{};
  }
  // A zero (or not-a-number) direction points nowhere and hits nothing.
  if (!(Vec3Dot(direction, direction) > 0.0f)) return RayHit{};
  // Without an Embree device the plain loop still gives the right answer.
  if (scene_ == nullptr) return IntersectBruteForce(positions_, indices_, origin, direction);

  RTCIntersectContext context;
  rtcInitIntersectContext(&context);
  RTCRayHit query{};
  query.ray.org_x = origin.x;
  query.ray.org_y = origin.y;
  query.ray.org_z = origin.z;
  query.ray.dir_x = direction.x;
  query.ray.dir_y = direction.y;
  query.ray.dir_z = direction.z;
  query.ray.tnear = 0.0f;
  query.ray.tfar = std::numeric_limits<float>::infinity();
  query.ray.mask = 0xffffffffu;
  query.hit.geomID = RTC_INVALID_GEOMETRY_ID;
  query.hit.instID[0] = RTC_INVALID_GEOMETRY_ID;
  rtcIntersect1(scene_->scene, &context, &query);
  if (query.hit.geomID == RTC_INVALID_GEOMETRY_ID ||
      query.hit.primID >= scene_->faceOfPrimitive.size()) {
    return RayHit{};
  }
  // With an unnormalised direction Embree's distance is already in direction lengths.
  const std::uint32_t face = scene_->faceOfPrimitive[query.hit.primID];
  float t = query.ray.tfar;
  float exact = 0.0f;
  if (DistanceToFace(positions_, &indices_[3 * std::size_t{face}], origin, direction, exact) &&
      exact >= 0.0f) {
    t = exact;
  }
  return RayHit{true, face, t};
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
