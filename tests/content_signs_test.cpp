#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/mesh_data.h"
#include "platform/ray_mesh.h"
#include "stage/sign_table.h"
#include "tools/meshgen/course.h"

// Every arrow of the shipped stages stands over the course, faces the player
// coming along it and points the way the course goes.
namespace {

struct Flat {
  float x = 0.0f;
  float z = 0.0f;
};

Flat Normalised(float x, float z) {
  const float length = std::hypot(x, z);
  return length > 0.0f ? Flat{x / length, z / length} : Flat{};
}

// Where the route heads from the waypoint nearest to p: the direction to the
// point 60 units further along it.
Flat RouteDirectionNear(const std::vector<meshgen::V3>& route, const Vec3& p, float& distance) {
  std::size_t nearest = 0;
  distance = 1e30f;
  for (std::size_t i = 0; i < route.size(); ++i) {
    const float d = std::hypot(route[i].x - p.x, route[i].z - p.z);
    if (d < distance) {
      distance = d;
      nearest = i;
    }
  }
  float left = 60.0f;
  meshgen::V3 at = route[nearest];
  for (std::size_t i = nearest + 1; i < route.size() && left > 0.0f; ++i) {
    const float leg = std::hypot(route[i].x - at.x, route[i].z - at.z);
    if (leg <= left) {
      left -= leg;
      at = route[i];
    } else {
      const float t = left / leg;
      at = meshgen::V3{at.x + (route[i].x - at.x) * t, 0, at.z + (route[i].z - at.z) * t};
      left = 0.0f;
    }
  }
  return Normalised(at.x - route[nearest].x, at.z - route[nearest].z);
}

class ShippedSigns : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(ShippedSigns, ArrowsFaceTheCourseAndPointAlongIt) {
  const int stage = GetParam();
  const std::string file = std::string(QUINDLE_SOURCE_DIR) + "/data/x_file/" +
                           (stage == 0 ? "s_wall.x" : "s_wall" + std::to_string(stage + 1) + ".x");
  MeshData collision;
  ASSERT_TRUE(LoadMeshData(file.c_str(), collision)) << file;
  RayMesh floor;
  floor.Build(collision.positions, collision.indices);
  const meshgen::StageCourse& course = meshgen::Course(stage);

  for (const SignRow& row : SignRowsForStage(stage)) {
    if (row.image != SignImage::Arrow) continue;
    const Vec3* v = row.corners;
    const Vec3 centre = (v[0] + v[1] + v[2] + v[3]) * 0.25f;
    SCOPED_TRACE("arrow at " + std::to_string(centre.x) + ", " + std::to_string(centre.y) +
                 ", " + std::to_string(centre.z));
    // Corners running clockwise as seen from the front: the front is where this points.
    const Vec3 front = Vec3Normalize(Vec3Cross(v[1] - v[0], v[2] - v[0]));
    // The viewer stands on the course in front of the sign.
    const Vec3 viewer = centre + front * 15.0f;
    const RayHit ground = floor.Intersect(viewer, Vec3{0, -1, 0});
    ASSERT_TRUE(ground.hit) << "nothing to stand on in front of the sign";
    EXPECT_LT(ground.t, 60.0f);
    // The image's top points from corner 3 to corner 0; straight up means "ahead".
    const Vec3 up = v[0] - v[3];
    Flat points = Normalised(up.x, up.z);
    if (std::fabs(up.y) > std::hypot(up.x, up.z)) points = Normalised(-front.x, -front.z);
    // Either way of a fork will do.
    bool along = false;
    for (const std::vector<meshgen::V3>* route : {&course.route, &course.sideRoute}) {
      if (route->empty()) continue;
      float distance = 0.0f;
      const Flat goes = RouteDirectionNear(*route, centre, distance);
      if (distance < 80.0f && points.x * goes.x + points.z * goes.z > 0.5f) along = true;
    }
    EXPECT_TRUE(along) << "the arrow points (" << points.x << ", " << points.z
                       << ") but the course goes elsewhere";
  }
}

INSTANTIATE_TEST_SUITE_P(AllStages, ShippedSigns, ::testing::Values(0, 1, 2));
