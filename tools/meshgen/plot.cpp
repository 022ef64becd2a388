// Top-down course plots: floors by height, walls, steps, items, signs, route.
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/meshgen/course.h"
#include "tools/meshgen/generate.h"
#include "tools/meshgen/placement.h"
#include "tools/meshgen/split_points.h"

namespace meshgen {

namespace {

// Square RGB image of the course seen from above: world x runs right, world z runs up, and one
// scale serves both axes so shapes keep their proportions.
struct Canvas {
  int size = 1024;
  float minX, minZ, scale;
  std::vector<unsigned char> px;
  Canvas(float x0, float x1, float z0, float z1) : minX(x0), minZ(z0) {
    // The longer extent fills the size minus a 10 pixel border on each side: 2008 units over 1004
    // pixels gives 0.5 pixels per unit.
    scale = static_cast<float>(size - 20) / std::max(x1 - x0, z1 - z0);
    px.assign(static_cast<size_t>(size * size * 3), 30);
  }
  // Writes u and v even for a point outside the image; Line and Dot ignore the result and leave
  // the clipping to Set.
  bool Map(float x, float z, int& u, int& v) const {
    u = 10 + static_cast<int>((x - minX) * scale);
    // Rows count downward, so z is flipped: minZ lands on row 1014.
    v = size - 10 - static_cast<int>((z - minZ) * scale);
    return u >= 0 && v >= 0 && u < size && v < size;
  }
  void Set(int u, int v, unsigned char r, unsigned char g, unsigned char b) {
    if (u < 0 || v < 0 || u >= size || v >= size) return;
    unsigned char* p = &px[static_cast<size_t>((v * size + u) * 3)];
    p[0] = r, p[1] = g, p[2] = b;
  }
  void Line(V3 a, V3 b, unsigned char r, unsigned char g, unsigned char bl) {
    // Samples lie less than a pixel apart, so the line has no gaps, and the added 2 keeps the
    // division below valid when both ends coincide. At scale 0.5 a 100 unit line gets n = 52.
    const int n = static_cast<int>(Length(b - a) * scale) + 2;
    for (int i = 0; i <= n; ++i) {
      int u, v;
      const V3 p = Lerp(a, b, static_cast<float>(i) / n);
      Map(p.x, p.z, u, v);
      Set(u, v, r, g, bl);
    }
  }
  void Dot(V3 p, int rad, unsigned char r, unsigned char g, unsigned char b) {
    int u, v;
    Map(p.x, p.z, u, v);
    for (int dv = -rad; dv <= rad; ++dv)
      for (int du = -rad; du <= rad; ++du) Set(u + du, v + dv, r, g, b);
  }
};

}  // namespace

// Draws one picture per stage and returns false if any could not be written. A failure to create
// the folder is not reported here; it shows up when the writes fail.
bool PlotCourses(const std::string& outDir) {
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  bool ok = true;
  for (int stage = 0; stage < 3; ++stage) {
    const StageCourse& course = Course(stage);
    const CourseGeometry g = BuildGeometry(course);
    const StagePlacement pl = BuildPlacement(course, g);
    // Inverted limits, so the first floor corner replaces them all.
    float x0 = 1e9f, x1 = -1e9f, z0 = 1e9f, z1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const FloorQuad& q : g.floors) {
      for (const V3& c : q.corner) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), z0 = std::min(z0, c.z), z1 = std::max(z1, c.z);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
      }
    }
    // The margin leaves room for things standing outside the floor, such as the audience.
    Canvas cv(x0 - 60, x1 + 60, z0 - 60, z1 + 60);
    for (int v = 0; v < cv.size; ++v) {
      for (int u = 0; u < cv.size; ++u) {
        // The inverse of Map: column 10 gives minX again. Keep the two in step, or the floor
        // shifts against the lines.
        const float x = cv.minX + (static_cast<float>(u) - 10) / cv.scale;
        const float z = cv.minZ + (static_cast<float>(cv.size - 10 - v)) / cv.scale;
        float y;
        if (FloorHeightAt(g, x, z, 1e9f, y)) {
          // Low floor is blue (60, 90, 160) and high floor is tan (180, 150, 60). A level course
          // takes the middle, avoiding a division by zero.
          const float t = y1 > y0 ? (y - y0) / (y1 - y0) : 0.5f;
          cv.Set(u, v, static_cast<unsigned char>(60 + 120 * t), static_cast<unsigned char>(90 + 60 * t),
                 static_cast<unsigned char>(160 - 100 * t));
        }
      }
    }
    // Wall row of the breakable walls (physics in every stage).
    for (int k = 0; k < 5; ++k) {
      // Same positions as in KeepClear in placement.cpp, from (-448, 230) to (-408, 170); change
      // both together.
      const float x = 10.0f * k - 448.0f, z = 230.0f - 15.0f * k;
      cv.Line({x - 6, 0, z}, {x + 6, 0, z}, 0, 0, 0);
    }
    // Later drawing covers earlier, so routes lie over walls and items over routes.
    for (const WallEdge& w : g.walls) cv.Line(w.a, w.b, 255, 60, 60);
    for (const StepEdge& s : g.steps) cv.Line(s.a, s.b, 255, 160, 0);
    for (size_t i = 1; i < course.route.size(); ++i) cv.Line(course.route[i - 1], course.route[i], 0, 255, 0);
    for (size_t i = 1; i < course.sideRoute.size(); ++i)
      cv.Line(course.sideRoute[i - 1], course.sideRoute[i], 0, 160, 0);
    const GoalBox& b = course.goal;
    // The goal box may reach far past the floor in z; cutting it 50 units out keeps those edges
    // inside the 60 unit margin.
    const float gx0 = b.xMin, gx1 = b.xMax, gz0 = std::max(b.zMin, z0 - 50), gz1 = std::min(b.zMax, z1 + 50);
    cv.Line({gx0, 0, gz0}, {gx1, 0, gz0}, 255, 255, 255);
    cv.Line({gx0, 0, gz1}, {gx1, 0, gz1}, 255, 255, 255);
    cv.Line({gx0, 0, gz0}, {gx0, 0, gz1}, 255, 255, 255);
    cv.Line({gx1, 0, gz0}, {gx1, 0, gz1}, 255, 255, 255);
    cv.Line({-200, 0, 60}, {200, 0, 60}, 200, 200, 200);
    for (const V3& p : pl.miniBalls) cv.Dot(p, 1, 255, 230, 0);
    for (const V3& p : pl.pins) cv.Dot(p, 1, 255, 255, 255);
    for (const V3& p : pl.knives) cv.Dot(p, 2, 0, 255, 255);
    for (const auto& s : pl.stands) cv.Dot(s.position, 3, 255, 0, 255);
    for (const V3& p : pl.audience) cv.Dot(p, 2, 160, 90, 255);
    for (const SignQuad& s : StageSigns()) {
      if (s.stage != stage) continue;
      // Sign in blue; from its middle a cyan tick toward the visible side and
      // a longer yellow tick where the image's top points.
      cv.Line(s.v[0], s.v[1], 80, 80, 255);
      cv.Line(s.v[1], s.v[2], 80, 80, 255);
      const V3 c = (s.v[0] + s.v[1] + s.v[2] + s.v[3]) * 0.25f;
      const V3 n = Normalize(Cross(s.v[1] - s.v[0], s.v[2] - s.v[0]));
      V3 up = Normalize(s.v[0] - s.v[3]);
      cv.Line(c, c + n * 20.0f, 0, 255, 255);
      // An upright sign's up direction shrinks to almost a point from above, so the tick is drawn
      // only when it leans less than 30 degrees from level.
      if (std::fabs(up.y) < 0.5f) cv.Line(c, c + up * 35.0f, 255, 255, 0);
      cv.Dot(c, 2, 80, 80, 255);
    }
    // Split lines in white, a tick the way they are ridden.
    for (const SplitPoint& s : PlaceSplitPoints(course, g)) {
      // Forward turned a quarter in the ground plane: (0, 0, 1) gives (1, 0, 0).
      const V3 side{s.forward.z, 0, -s.forward.x};
      cv.Line(s.centre - side * s.halfWidth, s.centre + side * s.halfWidth, 255, 255, 255);
      cv.Line(s.centre, s.centre + s.forward * 15.0f, 255, 255, 255);
    }
    const std::string path = outDir + "/stage" + std::to_string(stage + 1) + ".png";
    // The write stands before ok, so a failed stage does not stop later ones from being written.
    ok = stbi_write_png(path.c_str(), cv.size, cv.size, 3, cv.px.data(), cv.size * 3) != 0 && ok;
  }
  return ok;
}

}  // namespace meshgen
