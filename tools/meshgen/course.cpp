/*
 * Holds the layouts of the three stages as tables and turns such a layout into floor quads, walls
 * and steps that can be queried. Course hands out a StageCourse built once; BuildGeometry walks
 * its corridors in order, gets their left and right corners from ResolveBoundary, then decides
 * from shared edges where walls and steps belong. Corridor order matters, because an attached
 * corridor reads the resolved corners of one listed before it. The floor queries work only on the
 * finished CourseGeometry. Plan positions are x and z, with y as the height.
 */
#include "tools/meshgen/course.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace meshgen {

namespace {

// Each segment carries its own two heights, so a step needs no entry: it arises where one
// segment's yEnd differs from the next one's yStart.
CourseSegment Seg(float y0, float y1, float left, float right) { return {y0, y1, left, right}; }
CourseSegment Flat(float y, float half) { return {y, y, half, half}; }

// Stage 1: north up a long straight with a hill, west along the north side,
// south through the breakable walls into the goal.
StageCourse Stage1() {
  StageCourse c;
  c.stage = 0;
  c.theme = CourseTheme::Circus;
  c.start = {0.0f, 1.5f, -30.0f};
  // The -1e9 leaves the box open to the south. In x it just holds the last segment, which is
  // centred on -424 with 34 to each side: -458 to -390.
  c.goal = {-460.0f, -390.0f, -1e9f, -2.0f};
  c.groundY = -3.0f;
  Corridor main;
  // The wall row stands in a stretch just narrow enough that no straight
  // line gets past all five walls.
  // The first straight narrows on its west side towards the turn, so a ball
  // turning early stays well away from the arrow sign standing behind it.
  main.points = {{0, 0, -60},     {0, 0, 110},      {0, 0, 190},      {0, 0, 250},
                 {0, 0, 430},     {0, 0, 500.5f},   {-424, 0, 500.5f}, {-424, 0, 300},
                 {-429, 0, 270},  {-429, 0, 130},   {-424, 0, 100},    {-424, 0, -60}};
  // There must be one segment fewer than points, here 11 for 12. The third ends at height 5 and
  // the fourth starts at 0, which makes the drop at z = 250.
  main.segments = {Flat(0, 25),        Seg(0, 5, 25, 25), Flat(5, 25),  Flat(0, 25),
                   Seg(0, 0, 12, 25),  Flat(0, 15.5f),    Flat(0, 34),  Flat(0, 27),
                   Flat(0, 27),        Flat(0, 27),       Flat(0, 34)};
  c.corridors.push_back(main);
  // After the start, heights are the floor plus 1. The points at z = 249 and z = 252 bracket the
  // drop, so the line comes down there instead of cutting through the hill.
  c.route = {{0, 1.5f, -30}, {0, 1, 110},    {0, 6, 190},     {0, 6, 249},   {0, 1, 252},
             {0, 1, 480},    {-30, 1, 503},   {-410, 1, 503}, {-424, 1, 470}, {-424, 1, 300},
             {-429, 1, 270}, {-429, 1, 130},  {-424, 1, 100},  {-424, 1, -20}};
  // Stand heights are the floor plus 1 in all three stages, so they must follow when a segment's
  // height changes.
  c.stands = {{{0, 1, 20}, 3}, {{-424, 1, 360}, 2}};
  return c;
}

// Stage 2: a forest trail from a drop start, a jump, a high ledge for the
// winged ball, a long descent and a fast run round to the goal clearing.
StageCourse Stage2() {
  StageCourse c;
  c.stage = 1;
  c.theme = CourseTheme::Forest;
  c.start = {0.0f, 15.5f, -30.0f};
  c.goal = {345.0f, 450.0f, 395.0f, 1e9f};
  c.groundY = -4.0f;
  Corridor main;
  main.points = {{0, 0, -60},   {0, 0, 150},   {50, 0, 240},  {150, 0, 290}, {280, 0, 300},
                 {330, 0, 200}, {340, 0, 0},   {320, 0, -150}, {400, 0, -250}, {540, 0, -250},
                 {620, 0, -130}, {640, 0, 150}, {620, 0, 330}, {520, 0, 430},  {380, 0, 430}};
  // Heights jump from 4 to 10 at (50, 240) and from 0 to 16 at (320, -150), giving two steps up;
  // the two Seg ramps meet their neighbours without a jump.
  main.segments = {Flat(4, 28),  Flat(4, 30),        Flat(10, 30),      Flat(10, 30),
                   Seg(10, 0, 30, 30), Flat(0, 30),  Flat(0, 30),       Flat(16, 30),
                   Flat(16, 30), Flat(16, 30),       Seg(16, 5, 30, 30), Flat(5, 30),
                   Flat(5, 28),  Flat(5, 28)};
  c.corridors.push_back(main);
  // A waypoint repeated with the same x and z but a larger y climbs a step, such as (50, 5, 240)
  // followed by (50, 11, 240).
  c.route = {{0, 15.5f, -30}, {0, 5, 150},    {50, 5, 240},   {50, 11, 240},  {150, 11, 290},
             {280, 11, 300},  {330, 1, 200},  {340, 1, 0},    {320, 1, -150}, {320, 17, -150},
             {400, 17, -250}, {540, 17, -250}, {620, 17, -130}, {640, 6, 150},  {620, 6, 330},
             {520, 6, 430},   {420, 6, 430}};
  c.stands = {{{0, 5, 20}, 3},     {{338, 1, 60}, 1},   {{580, 17, -190}, 3},
              {{632, 6, 250}, 1},  {{560, 6, 390}, 0}};
  return c;
}

// Stage 3: a long course round the town, a ledge, then down into the lower
// level, where a loop forks west and east and both ways pass the goal.
StageCourse Stage3() {
  StageCourse c;
  c.stage = 2;
  c.theme = CourseTheme::Toybox;
  c.start = {0.0f, 1.2f, -30.0f};
  // The box has no height, so zMax must keep the upper level out: that corridor passes overhead
  // with its south edge at z = -130, just north of -137.
  c.goal = {-430.0f, -345.0f, -1e9f, -137.0f};
  c.groundY = -62.0f;
  Corridor main;
  main.points = {{0, 0, -60},     {0, 0, 150},     {0, 0, 250},     {0, 0, 350},
                 {0, 0, 571},     {-250, 0, 571},  {-350, 0, 662},  {-696, 0, 662},
                 {-696, 0, 300},  {-777, 0, 150},  {-777, 0, -41},  {-600, 0, -41},
                 {-500, 0, -100}, {-405, 0, -100}, {-405, 0, 0},    {-388, 0, 250},
                 {-388, 0, 495},  {-388, 0, 555}};
  main.segments = {Flat(0, 30),  Seg(0, 8, 30, 30), Flat(8, 30),  Flat(0, 30),  Flat(0, 30),
                   Flat(0, 30),  Flat(0, 30),       Flat(0, 30),  Flat(0, 30),  Flat(15, 30),
                   Flat(15, 30), Flat(15, 30),      Flat(15, 30), Seg(15, 15, 30, 31),
                   Seg(15, -57, 30, 30), Flat(-57, 30), Flat(-57, 30)};
  c.corridors.push_back(main);
  Corridor loop;
  loop.points = {{-418, 0, 525}, {-560, 0, 525}, {-560, 0, -200}, {-200, 0, -200},
                 {-200, 0, 525}, {-358, 0, 525}};
  loop.segments = {Flat(-57, 30), Flat(-57, 30), Flat(-57, 30), Flat(-57, 30), Flat(-57, 30)};
  // Segment 16 is the main corridor's last, running north at x = -388, so its left side is x =
  // -418 from z = 495 to 555. The loop's first point lies in the middle of that side, and its last
  // on the opposite one.
  loop.attachStart = {0, 16, true};
  loop.attachEnd = {0, 16, false};
  c.corridors.push_back(loop);
  // Takes the west branch after the fork; sideRoute holds the east one. Both must end inside the
  // goal box, here at x = -390 and x = -380.
  c.route = {{0, 1.2f, -30},   {0, 1, 150},     {0, 9, 250},     {0, 9, 349},    {0, 1, 352},
             {0, 1, 540},      {-30, 1, 571},   {-250, 1, 571},  {-350, 1, 662}, {-666, 1, 662},
             {-696, 1, 630},   {-696, 1, 300},  {-777, 1, 150},  {-777, 16, 150}, {-777, 16, -11},
             {-747, 16, -41},  {-600, 16, -41}, {-500, 16, -100}, {-435, 16, -100}, {-405, 16, -70},
             {-405, 16, 0},    {-388, -56, 250}, {-388, -56, 525}, {-418, -56, 525}, {-530, -56, 525},
             {-560, -56, 495}, {-560, -56, -170}, {-530, -56, -200}, {-390, -56, -200}};
  c.sideRoute = {{-358, -56, 525}, {-230, -56, 525}, {-200, -56, 495}, {-200, -56, -170},
                 {-230, -56, -200}, {-380, -56, -200}};
  c.stands = {{{0, 1, 10}, 3},        {{0, 9, 300}, 0},        {{-150, 1, 571}, 3},
              {{-696, 1, 420}, 1},    {{-777, 16, 60}, 0},     {{-660, 16, -41}, 3},
              {{-405, 16, -40}, 1},   {{-388, -56, 330}, 0},   {{-388, -56, 440}, 3},
              {{-560, -56, 300}, 3},  {{-560, -56, 0}, 1},     {{-200, -56, 300}, 3},
              {{-200, -56, 40}, 2},   {{-480, -56, 525}, 1},   {{-280, -56, 525}, 0}};
  return c;
}

// A line in plan as a point and a direction. The directions used here have unit length, so
// distances along the line are in course units.
struct Line2 {
  float px, pz, dx, dz;
};

// Finds the distance t along a at which it meets b, using 2D cross products. Nearly parallel lines
// return false and leave x and z unset.
bool Intersect(const Line2& a, const Line2& b, float& x, float& z) {
  const float den = a.dx * b.dz - a.dz * b.dx;
  if (std::fabs(den) < 1e-3f) return false;
  const float t = ((b.px - a.px) * b.dz - (b.pz - a.pz) * b.dx) / den;
  x = a.px + a.dx * t;
  z = a.pz + a.dz * t;
  return true;
}

// Left and right boundary points of every waypoint (floor heights not set).
struct Boundary {
  std::vector<V3> left, right;
};

// Offsets the centre line by the half widths to get one left and one right corner per waypoint.
// Ends are cut square, inner waypoints are mitred, and attached ends are overwritten last with the
// other corridor's corners. done must already hold every corridor that c attaches to.
Boundary ResolveBoundary(const Corridor& c, const std::vector<Boundary>& done,
                         const std::vector<Corridor>& all) {
  const size_t n = c.points.size();
  Boundary b;
  b.left.resize(n);
  b.right.resize(n);
  // Unit direction of segment k. Two equal neighbouring waypoints would divide by zero, so they
  // must differ in x or z.
  auto dir = [&](size_t k) {
    const float dx = c.points[k + 1].x - c.points[k].x, dz = c.points[k + 1].z - c.points[k].z;
    const float len = std::sqrt(dx * dx + dz * dz);
    return std::pair<float, float>{dx / len, dz / len};
  };
  auto offsetLine = [&](size_t k, bool left) {
    const auto [dx, dz] = dir(k);
    // Left is the direction turned a quarter anticlockwise seen from above: heading north (0, 1)
    // gives (-1, 0), which is west.
    const float nx = left ? -dz : dz, nz = left ? dx : -dx;
    const float h = left ? c.segments[k].halfLeft : c.segments[k].halfRight;
    return Line2{c.points[k].x + nx * h, c.points[k].z + nz * h, dx, dz};
  };
  for (size_t i = 0; i < n; ++i) {
    for (int side = 0; side < 2; ++side) {
      const bool left = side == 0;
      V3 p;
      if (i == 0 || i == n - 1) {
        // The last waypoint has no segment of its own, so it uses the one before it and walks its
        // full length.
        const size_t k = i == 0 ? 0 : n - 2;
        const Line2 l = offsetLine(k, left);
        const float t = i == 0 ? 0.0f : 1.0f;
        const float segLen = std::hypot(c.points[k + 1].x - c.points[k].x, c.points[k + 1].z - c.points[k].z);
        p = {l.px + l.dx * segLen * t, 0, l.pz + l.dz * segLen * t};
      } else {
        // Real corners meet where the two walls' lines cross; gentle bends
        // (where widths may change) take the averaged mitre instead.
        const Line2 a = offsetLine(i - 1, left), bl = offsetLine(i, left);
        // Sine of the angle between the two segments; 0.5 corresponds to a turn of 30 degrees.
        const float bend = std::fabs(a.dx * bl.dz - a.dz * bl.dx);
        float x, z;
        // In stage 1 at (0, 500.5) the left walls run along x = -12 and z = 485, so the inner
        // corner is (-12, 485); the right ones give (25, 516).
        if (bend > 0.5f && Intersect(a, bl, x, z)) {
          p = {x, 0, z};
        } else {
          const auto [ax, az] = dir(i - 1);
          const auto [bx, bz] = dir(i);
          float mx = ax + bx, mz = az + bz;
          const float len = std::hypot(mx, mz);
          mx /= len, mz /= len;
          const float nx = left ? -mz : mz, nz = left ? mx : -mx;
          // Dividing by this cosine lengthens the offset so that the corridor keeps its width
          // through the bend. Where widths change on a straight, the mean is used: 25 and 12 on
          // the left at z = 430 in stage 1 give 18.5.
          const float cosHalf = mx * bx + mz * bz;
          const float h = (left ? 0.5f * (c.segments[i - 1].halfLeft + c.segments[i].halfLeft)
                                : 0.5f * (c.segments[i - 1].halfRight + c.segments[i].halfRight)) /
                          cosHalf;
          p = {c.points[i].x + nx * h, 0, c.points[i].z + nz * h};
        }
      }
      (left ? b.left : b.right)[i] = p;
    }
  }
  // An attached end takes the exact corners of the other corridor's side.
  auto attach = [&](const CourseAttach& at, size_t i, size_t k) {
    // A negative corridor keeps the square end computed above, which later gets a wall.
    if (at.corridor < 0) return;
    const Boundary& o = done[static_cast<size_t>(at.corridor)];
    (void)all;
    const size_t s = static_cast<size_t>(at.segment);
    const V3 e0 = at.leftSide ? o.left[s] : o.right[s];
    const V3 e1 = at.leftSide ? o.left[s + 1] : o.right[s + 1];
    const auto [dx, dz] = dir(k);
    const float nx = -dz, nz = dx;  // left normal
    // Signed distances of the two corners to the left of this corridor's centre line. The larger
    // one becomes the left corner, so the quad keeps its winding whichever way the other corridor
    // runs.
    const float d0 = (e0.x - c.points[i].x) * nx + (e0.z - c.points[i].z) * nz;
    const float d1 = (e1.x - c.points[i].x) * nx + (e1.z - c.points[i].z) * nz;
    b.left[i] = d0 > d1 ? e0 : e1;
    b.right[i] = d0 > d1 ? e1 : e0;
  };
  attach(c.attachStart, 0, 0);
  attach(c.attachEnd, n - 1, n - 2);
  return b;
}

// Plan position of an edge in hundredths of a unit. Height is left out on purpose: edges at
// different heights must still meet under one key to be recognised as a step.
struct EdgeKey {
  long ax, az, bx, bz;
  bool operator<(const EdgeKey& o) const {
    return std::tie(ax, az, bx, bz) < std::tie(o.ax, o.az, o.bx, o.bz);
  }
};

EdgeKey KeyOf(V3 a, V3 b) {
  long ax = std::lround(a.x * 100), az = std::lround(a.z * 100);
  long bx = std::lround(b.x * 100), bz = std::lround(b.z * 100);
  // Puts the smaller end first, because neighbouring quads list their shared edge in opposite
  // directions.
  if (std::tie(bx, bz) < std::tie(ax, az)) {
    std::swap(ax, bx);
    std::swap(az, bz);
  }
  return {ax, az, bx, bz};
}

// One side of a floor quad, with the quad's centre as a point known to be on the floor side.
struct QuadEdge {
  V3 a, b;
  V3 inside;
};

}  // namespace

const StageCourse& Course(int stage) {
  // Built on the first call and kept until the program ends, so the returned references stay
  // valid. Indices out of range are clamped: 5 gives the third stage.
  static const StageCourse courses[3] = {Stage1(), Stage2(), Stage3()};
  return courses[std::clamp(stage, 0, 2)];
}

const std::vector<V3>& CourseCentreLine(int stage) { return Course(stage).route; }

// Makes one quad per segment and collects its four sides, then sorts the sides by how many quads
// share them. Walls and steps can only be decided after all corridors are in, since a later one
// may open a side of an earlier one.
CourseGeometry BuildGeometry(const StageCourse& course) {
  CourseGeometry g;
  std::vector<Boundary> done;
  std::vector<QuadEdge> edges;
  for (const Corridor& c : course.corridors) {
    Boundary b = ResolveBoundary(c, done, course.corridors);
    for (size_t k = 0; k + 1 < c.points.size(); ++k) {
      const CourseSegment& s = c.segments[k];
      V3 l0 = b.left[k], r0 = b.right[k], l1 = b.left[k + 1], r1 = b.right[k + 1];
      // Corners are shared between segments in plan only; each quad sets its own heights, which is
      // what lets two neighbours differ at a step.
      l0.y = r0.y = s.yStart;
      l1.y = r1.y = s.yEnd;
      FloorQuad q;
      q.corner[0] = l0;
      q.corner[1] = l1;
      q.corner[2] = r1;
      q.corner[3] = r0;
      q.ramp = s.yStart != s.yEnd;
      g.floors.push_back(q);
      const V3 mid = (l0 + l1 + r0 + r1) * 0.25f;
      edges.push_back({l0, r0, mid});
      edges.push_back({r1, l1, mid});
      edges.push_back({l1, l0, mid});
      edges.push_back({r0, r1, mid});
    }
    // Pushed even for corridors nobody attaches to, so that the index in done equals the
    // corridor's index.
    done.push_back(std::move(b));
  }
  // Edges two quads share are open floor, or a step where the heights differ;
  // every other edge is the course's rim and gets a wall.
  std::map<EdgeKey, std::vector<size_t>> byKey;
  for (size_t i = 0; i < edges.size(); ++i) byKey[KeyOf(edges[i].a, edges[i].b)].push_back(i);
  for (const auto& [key, list] : byKey) {
    (void)key;
    if (list.size() == 1) {
      const QuadEdge& e = edges[list[0]];
      g.walls.push_back({e.a, e.b, e.inside});
      continue;
    }
    // Only the first two entries are read, so a layout must not let more than two quads meet at
    // one edge.
    const QuadEdge& e0 = edges[list[0]];
    const QuadEdge& e1 = edges[list[1]];
    // Compares the edges' mean heights. At z = 250 in stage 1 they are 5 and 0, so the step lies
    // along the edge at 0 with high = 5; a ramp meeting a floor of equal height adds nothing.
    const float h0 = 0.5f * (e0.a.y + e0.b.y), h1 = 0.5f * (e1.a.y + e1.b.y);
    if (std::fabs(h0 - h1) < 0.01f) continue;
    const QuadEdge& low = h0 < h1 ? e0 : e1;
    g.steps.push_back({low.a, low.b, std::max(h0, h1), low.inside});
  }
  return g;
}

namespace {

// Tests the plan position against all four sides, which needs a convex quad, and gives the floor
// height there. y is written only on success.
bool InsideQuad(const FloorQuad& q, float x, float z, float& y) {
  // Clockwise from above: each edge has the inside on its right.
  for (int i = 0; i < 4; ++i) {
    const V3 a = q.corner[i], b = q.corner[(i + 1) % 4];
    const float cross = (b.x - a.x) * (z - a.z) - (b.z - a.z) * (x - a.x);
    // The small tolerance counts points on a side as inside, so no gap opens between neighbouring
    // quads.
    if (cross > 1e-3f) return false;
  }
  // Height along the quad: between the first edge (0-3) and the far edge (1-2).
  const V3 s0 = (q.corner[0] + q.corner[3]) * 0.5f, s1 = (q.corner[1] + q.corner[2]) * 0.5f;
  const float dx = s1.x - s0.x, dz = s1.z - s0.z;
  const float len2 = dx * dx + dz * dz;
  // Projects the point onto the line between the middles of the two ends. On stage 1's ramp from z
  // = 110 to 190, z = 150 gives t = 0.5 and a height of 2.5.
  float t = len2 > 0 ? ((x - s0.x) * dx + (z - s0.z) * dz) / len2 : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  y = q.corner[0].y + (q.corner[1].y - q.corner[0].y) * t;
  return true;
}

float SegmentDistance(float x, float z, V3 a, V3 b) {
  const float dx = b.x - a.x, dz = b.z - a.z;
  const float len2 = dx * dx + dz * dz;
  float t = len2 > 0 ? ((x - a.x) * dx + (z - a.z) * dz) / len2 : 0.0f;
  // Clamping makes points beyond an end measure to that end; a segment of zero length is treated
  // as a point.
  t = std::clamp(t, 0.0f, 1.0f);
  return std::hypot(x - (a.x + dx * t), z - (a.z + dz * t));
}

}  // namespace

bool FloorHeightAt(const CourseGeometry& geometry, float x, float z, float maxY, float& y) {
  return FloorQuadAt(geometry, x, z, maxY, y) >= 0;
}

// maxY picks the level where floors lie above each other. In stage 3 at (-560, -60) a maxY of 20
// finds the floor at 15, while 0 finds the one at -57.
int FloorQuadAt(const CourseGeometry& geometry, float x, float z, float maxY, float& y) {
  int found = -1;
  for (size_t i = 0; i < geometry.floors.size(); ++i) {
    float h;
    // y is compared only once something was found, so the caller need not set it. At equal heights
    // the earlier quad wins.
    if (InsideQuad(geometry.floors[i], x, z, h) && h <= maxY && (found < 0 || h > y)) {
      y = h;
      found = static_cast<int>(i);
    }
  }
  return found;
}

// Ignores height, so a floor on any level counts. Without floors the result is 1e30.
float DistanceToFloor(const CourseGeometry& geometry, float x, float z) {
  float best = 1e30f;
  for (const FloorQuad& q : geometry.floors) {
    float h;
    if (InsideQuad(q, x, z, h)) return 0.0f;
    for (int i = 0; i < 4; ++i) best = std::min(best, SegmentDistance(x, z, q.corner[i], q.corner[(i + 1) % 4]));
  }
  return best;
}

// These positions are typed in, not derived from the corridors, and must be moved along with them.
// Stage 1's arrow at z = 515, for instance, stands 1 unit in front of the wall at 516.
const std::vector<SignQuad>& StageSigns() {
  static const std::vector<SignQuad> signs = {
      {0, {{-53, 15, 59}, {-28, 15, 59}, {-28, 5, 59}, {-53, 5, 59}}},
      {0, {{28, 15, 59}, {53, 15, 59}, {53, 5, 59}, {28, 5, 59}}},
      {0, {{-26, 17, 460}, {-26, 17, 485}, {-26, 2, 485}, {-26, 2, 460}}, true},
      {0, {{-10, 15, 515}, {-10, 30, 515}, {5, 30, 515}, {5, 15, 515}}, true},
      {0, {{-457, 30, 475}, {-457, 45, 475}, {-457, 45, 490}, {-457, 30, 490}}, true},
      {1, {{-47.5f, 28.5f, 63.4f}, {-32.5f, 28.5f, 63.4f}, {-32.5f, 19, 63.4f}, {-47.5f, 19, 63.4f}}},
      {1, {{32.5f, 28.5f, 63.4f}, {47.5f, 28.5f, 63.4f}, {47.5f, 19, 63.4f}, {32.5f, 19, 63.4f}}},
      {2, {{-12.5f, 20, 60}, {12.5f, 20, 60}, {12.5f, 10, 60}, {-12.5f, 10, 60}}},
      {2, {{-10, 15, 600}, {-10, 30, 600}, {5, 30, 600}, {5, 15, 600}}, true},
      {2, {{-725, 15, 655}, {-725, 30, 655}, {-725, 30, 670}, {-725, 15, 670}}, true},
      {2, {{-770, 15, -70}, {-770, 30, -70}, {-785, 30, -70}, {-785, 15, -70}}, true},
      {2, {{-375, 15, -110}, {-375, 30, -110}, {-375, 30, -125}, {-375, 15, -125}}, true},
      {2, {{-415, -55, 554}, {-415, -40, 554}, {-400, -40, 554}, {-400, -55, 554}}, true},
      {2, {{-361, -40, 554}, {-361, -55, 554}, {-376, -55, 554}, {-376, -40, 554}}, true},
  };
  return signs;
}

}  // namespace meshgen
