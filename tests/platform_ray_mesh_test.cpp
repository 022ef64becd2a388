/*
 * Checks ray queries against small hand-built meshes whose answers can be worked out on paper.
 * Builder functions return positions and indices, and a table pairs such a mesh with a ray and the
 * expected result. Each row is put both to a built RayMesh and to IntersectBruteForce, so the two
 * must agree with the table and thus with each other. A second test keeps one RayMesh through two
 * builds and a clear.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ray_mesh.h"

namespace {

struct Geometry {
  std::vector<Vec3> positions;
  std::vector<std::uint32_t> indices;
};

// A 20 x 20 square at height y, as two triangles appended to g.
void AddFloor(Geometry& g, float y) {
  // Indices start after the vertices already in g, so a second floor uses its own corners: with
  // four positions present its triangles are 4 5 6 and 4 6 7.
  const auto base = static_cast<std::uint32_t>(g.positions.size());
  g.positions.insert(g.positions.end(),
                     {{-10, y, -10}, {-10, y, 10}, {10, y, 10}, {10, y, -10}});
  // The triangles meet on the diagonal x = z. The first covers x below z, so a ray down at (1, 2)
  // meets face 0, and one at (3, -4) meets face 1.
  g.indices.insert(g.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

Geometry Floor() {
  Geometry g;
  AddFloor(g, 0.0f);
  return g;
}

// y = x for x from 0 to 10.
Geometry Slope() {
  return Geometry{{{0, 0, -10}, {0, 0, 10}, {10, 10, 10}}, {0, 1, 2}};
}

// The upper floor comes last, so the nearest face is not the first one found.
Geometry TwoFloors() {
  Geometry g;
  AddFloor(g, 0.0f);
  AddFloor(g, 2.0f);
  return g;
}

// A triangle pointing past the positions and a collapsed one before a good one.
Geometry BadTriangles() {
  Geometry g = Floor();
  // Inserting in front moves the floor's own triangles to faces 2 and 3. Index 99 is past the four
  // positions, and 2, 2, 2 has no area.
  g.indices.insert(g.indices.begin(), {0, 99, 1, 2, 2, 2});
  return g;
}

struct RayCase {
  const char* name;
  Geometry geometry;
  Vec3 origin;
  Vec3 direction;
  bool hit;
  std::uint32_t face;
  // Counted in lengths of direction, which need not be a unit vector: 5 units down along (0, -2,
  // 0) is 2.5.
  float t;
};

}  // namespace

TEST(RayMesh, NearestHitMatchesTheWorkedCases) {
  const RayCase cases[] = {
      {"floor from above", Floor(), {1, 5, 2}, {0, -1, 0}, true, 0, 5.0f},
      {"floor, other triangle", Floor(), {3, 5, -4}, {0, -1, 0}, true, 1, 5.0f},
      {"floor from behind", Floor(), {1, -5, 2}, {0, 1, 0}, true, 0, 5.0f},
      {"t in direction lengths", Floor(), {1, 5, 2}, {0, -2, 0}, true, 0, 2.5f},
      {"slanted ray", Floor(), {0, 4, 0}, {3, -4, 0}, true, 1, 1.0f},
      {"slope", Slope(), {5, 20, 3}, {0, -1, 0}, true, 0, 15.0f},
      {"beside the floor", Floor(), {20, 5, 0}, {0, -1, 0}, false, 0, 0.0f},
      {"pointing away", Floor(), {1, 5, 2}, {0, 1, 0}, false, 0, 0.0f},
      {"zero direction", Floor(), {1, 0, 2}, {0, 0, 0}, false, 0, 0.0f},
      {"nearest from above", TwoFloors(), {1, 5, 2}, {0, -1, 0}, true, 2, 3.0f},
      {"nearest from below", TwoFloors(), {1, -1, 2}, {0, 1, 0}, true, 0, 1.0f},
      {"bad triangles skipped, faces keep their numbers", BadTriangles(), {1, 5, 2},
       {0, -1, 0}, true, 2, 5.0f},
      {"empty mesh", Geometry{}, {1, 5, 2}, {0, -1, 0}, false, 0, 0.0f},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.name);
    RayMesh mesh;
    mesh.Build(c.geometry.positions, c.geometry.indices);
    const RayHit fast = mesh.Intersect(c.origin, c.direction);
    const RayHit plain =
        IntersectBruteForce(c.geometry.positions, c.geometry.indices, c.origin, c.direction);
    for (const RayHit& hit : {fast, plain}) {
      ASSERT_EQ(hit.hit, c.hit);
      // On a miss only the hit flag is compared; the zeros for face and t in those rows are not
      // checked.
      if (!c.hit) continue;
      EXPECT_EQ(hit.face, c.face);
      EXPECT_NEAR(hit.t, c.t, 1e-4f);
    }
  }
}

TEST(RayMesh, RebuildAndClearReplaceTheGeometry) {
  RayMesh mesh;
  const Geometry floor = Floor();
  mesh.Build(floor.positions, floor.indices);
  const Geometry high = TwoFloors();
  // Built again without a Clear between. The old floor alone would give t = 5, so 3 shows that the
  // floor at height 2 is in use.
  mesh.Build(high.positions, high.indices);
  EXPECT_NEAR(mesh.Intersect({1, 5, 2}, {0, -1, 0}).t, 3.0f, 1e-4f);
  mesh.Clear();
  EXPECT_TRUE(mesh.Empty());
  EXPECT_FALSE(mesh.Intersect({1, 5, 2}, {0, -1, 0}).hit);
}
