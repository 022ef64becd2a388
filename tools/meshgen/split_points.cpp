#include "tools/meshgen/split_points.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <utility>

#include "tools/meshgen/props.h"
#include "tools/meshgen/route_walk.h"

namespace meshgen {

namespace {

// The first split no earlier than this share of the route, the last no later:
// a split just after the start or just before the goal tells nothing.
constexpr float kFirstShare = 0.15f;
constexpr float kLastShare = 0.90f;
// A route at least this long gets a fourth split.
constexpr float kLongCourse = 2500.0f;
// Level floor this far before and after the line and all across it: no ramp,
// step, drop or gap under the banner or where the ball passes it.
constexpr float kLevelAround = 8.0f;
// The banner keeps this far from what stands on the course.
constexpr float kClearance = 12.0f;
// What stands farther above or below is on another level.
constexpr float kOtherLevel = 30.0f;
// The route runs along the corridor there, not across a corner (cosine).
constexpr float kAlongCorridor = 0.95f;
// Candidates are tried this far apart along the route.
constexpr float kCandidateStep = 1.0f;
// Floor samples keep this far inside the walls.
constexpr float kWallInset = 1.5f;
// The race clock starts where the ball passes this z on the first straight.
constexpr float kStartLineZ = 60.0f;
// Boxes open on one side reach this far (the goal box of a course end).
constexpr float kFar = 1e5f;

float PointToSegment(float x, float z, V3 a, V3 b) {
  const float dx = b.x - a.x, dz = b.z - a.z;
  const float len2 = dx * dx + dz * dz;
  const float t = len2 > 0 ? std::clamp(((x - a.x) * dx + (z - a.z) * dz) / len2, 0.0f, 1.0f) : 0.0f;
  return std::hypot(x - (a.x + dx * t), z - (a.z + dz * t));
}

float Turn(V3 a, V3 b, V3 c) { return (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x); }

bool SegmentsCross(V3 a, V3 b, V3 c, V3 d) {
  const float d1 = Turn(c, d, a), d2 = Turn(c, d, b), d3 = Turn(a, b, c), d4 = Turn(a, b, d);
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

// Level distance between two segments (a point is a segment of no length).
float SegmentToSegment(V3 a, V3 b, V3 c, V3 d) {
  if (SegmentsCross(a, b, c, d)) return 0.0f;
  return std::min({PointToSegment(a.x, a.z, c, d), PointToSegment(b.x, b.z, c, d), PointToSegment(c.x, c.z, a, b),
                   PointToSegment(d.x, d.z, a, b)});
}

float SegmentToBox(V3 a, V3 b, const GoalBox& box) {
  const float x0 = std::max(box.xMin, -kFar), x1 = std::min(box.xMax, kFar);
  const float z0 = std::max(box.zMin, -kFar), z1 = std::min(box.zMax, kFar);
  auto inside = [&](V3 p) { return p.x >= x0 && p.x <= x1 && p.z >= z0 && p.z <= z1; };
  if (inside(a) || inside(b)) return 0.0f;
  const V3 c[4] = {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}};
  float best = std::numeric_limits<float>::max();
  for (int i = 0; i < 4; ++i) best = std::min(best, SegmentToSegment(a, b, c[i], c[(i + 1) % 4]));
  return best;
}

// Something a banner must keep clear of, as a level segment with a height range.
struct Obstacle {
  V3 a, b;
  float low, high;
  float clearance;
};

std::vector<Obstacle> ObstaclesOf(const StageCourse& course) {
  std::vector<Obstacle> out;
  for (const StageCourse::Stand& s : course.stands) {
    out.push_back({s.position, s.position, s.position.y - 1.0f, s.position.y + 4.0f, kClearance});
  }
  for (const SignQuad& s : StageSigns()) {
    if (s.stage != course.stage) continue;
    // The footprint: the two corners farthest apart seen from above.
    V3 a = s.v[0], b = s.v[0];
    float spread = -1.0f, low = s.v[0].y, high = s.v[0].y;
    for (int i = 0; i < 4; ++i) {
      low = std::min(low, s.v[i].y), high = std::max(high, s.v[i].y);
      for (int j = i + 1; j < 4; ++j) {
        const float d = std::hypot(s.v[i].x - s.v[j].x, s.v[i].z - s.v[j].z);
        if (d > spread) spread = d, a = s.v[i], b = s.v[j];
      }
    }
    out.push_back({a, b, low, high, kClearance});
  }
  // The breakable wall row stands at the same place on every course.
  for (int k = 0; k < 5; ++k) {
    const float x = 10.0f * static_cast<float>(k) - 448.0f, z = 230.0f - 15.0f * static_cast<float>(k);
    out.push_back({{x - kWallHalfWidth, 1.0f, z}, {x + kWallHalfWidth, 1.0f, z}, 1.0f + kWallBottom,
                   1.0f + kWallTop, kClearance + kWallHalfDepth});
  }
  const CourseSegment& first = course.corridors[0].segments[0];
  out.push_back({{-first.halfLeft, first.yStart, kStartLineZ}, {first.halfRight, first.yStart, kStartLineZ},
                 first.yStart, first.yStart, kClearance});
  out.push_back({course.start, course.start, course.start.y - 1.0f, course.start.y, kClearance});
  return out;
}

// Which floor quads meet which. Edge k of a quad runs from corner k to
// corner k + 1: edges 0 and 2 are its sides, 3 the end it is entered by and
// 1 the far end.
struct QuadLinks {
  std::vector<std::vector<int>> next;
  std::vector<std::array<bool, 4>> shared;
};

QuadLinks LinksOf(const CourseGeometry& g) {
  using Corner = std::pair<long, long>;
  auto corner = [](V3 p) { return Corner{std::lround(p.x * 100), std::lround(p.z * 100)}; };
  std::map<std::pair<Corner, Corner>, std::vector<std::pair<int, int>>> byEdge;
  for (size_t q = 0; q < g.floors.size(); ++q) {
    for (int k = 0; k < 4; ++k) {
      Corner a = corner(g.floors[q].corner[k]), b = corner(g.floors[q].corner[(k + 1) % 4]);
      if (b < a) std::swap(a, b);
      byEdge[{a, b}].push_back({static_cast<int>(q), k});
    }
  }
  QuadLinks links;
  links.next.resize(g.floors.size());
  links.shared.assign(g.floors.size(), {false, false, false, false});
  for (const auto& [edge, users] : byEdge) {
    (void)edge;
    for (const auto& [q, k] : users) {
      for (const auto& [other, unused] : users) {
        (void)unused;
        if (other == q) continue;
        links.next[static_cast<size_t>(q)].push_back(other);
        links.shared[static_cast<size_t>(q)][static_cast<size_t>(k)] = true;
      }
    }
  }
  return links;
}

// Whether every way over the floor from one quad to another leads through `through`.
bool OnEveryWay(const QuadLinks& links, int from, int to, int through) {
  if (from == through || to == through) return false;
  std::vector<bool> seen(links.next.size(), false);
  std::vector<int> open = {from};
  seen[static_cast<size_t>(from)] = true;
  while (!open.empty()) {
    const int q = open.back();
    open.pop_back();
    if (q == to) return false;
    for (int n : links.next[static_cast<size_t>(q)]) {
      if (n == through || seen[static_cast<size_t>(n)]) continue;
      seen[static_cast<size_t>(n)] = true;
      open.push_back(n);
    }
  }
  return true;
}

// Where the line p + t s meets the segment a-b: t, or false when it misses.
bool LineMeetsSegment(V3 p, V3 s, V3 a, V3 b, float& t) {
  const V3 e = b - a;
  const float den = s.x * e.z - s.z * e.x;
  if (std::fabs(den) < 1e-6f) return false;
  const float u = ((a.x - p.x) * s.z - (a.z - p.z) * s.x) / den;
  if (u < 0.0f || u > 1.0f) return false;
  t = ((a.x - p.x) * e.z - (a.z - p.z) * e.x) / den;
  return true;
}

class Placer {
 public:
  Placer(const StageCourse& course, const CourseGeometry& g)
      : course_(course), g_(g), links_(LinksOf(g)), obstacles_(ObstaclesOf(course)) {
    float y;
    startQuad_ = FloorQuadAt(g, course.start.x, course.start.z, course.start.y, y);
    const V3 end = course.route.back();
    goalQuad_ = FloorQuadAt(g, end.x, end.z, end.y, y);
    goalLevel_ = y;
    // One floor quad a corridor segment, in order; the segment gives the way the corridor runs.
    for (const Corridor& c : course.corridors) {
      for (size_t k = 0; k + 1 < c.points.size(); ++k) {
        way_.push_back(Normalize(V3{c.points[k + 1].x - c.points[k].x, 0, c.points[k + 1].z - c.points[k].z}));
      }
    }
    way_.resize(g.floors.size(), V3{0, 0, 1});
    for (size_t q = 0; q < g.floors.size(); ++q) {
      const std::array<bool, 4>& shared = links_.shared[q];
      // Walls along both sides, and the only way on through the far end.
      cut_.push_back(!shared[0] && !shared[2] && startQuad_ >= 0 && goalQuad_ >= 0 &&
                     OnEveryWay(links_, startQuad_, goalQuad_, static_cast<int>(q)));
    }
  }

  // A split point across the corridor through the route point p, riding dir.
  bool At(V3 p, V3 dir, SplitPoint& out) const {
    float y;
    const int q = FloorQuadAt(g_, p.x, p.z, p.y, y);
    if (q < 0 || !cut_[static_cast<size_t>(q)]) return false;
    const FloorQuad& quad = g_.floors[static_cast<size_t>(q)];
    if (quad.ramp) return false;
    const V3 forward = way_[static_cast<size_t>(q)];
    if (Dot(forward, dir) < kAlongCorridor) return false;
    // Across the corridor, the way the game measures a gate's side.
    const V3 side{forward.z, 0, -forward.x};
    float t0, t1;
    if (!LineMeetsSegment(p, side, quad.corner[0], quad.corner[1], t0) ||
        !LineMeetsSegment(p, side, quad.corner[3], quad.corner[2], t1)) {
      return false;
    }
    const V3 end0 = p + side * t0, end1 = p + side * t1;
    out.centre = (end0 + end1) * 0.5f;
    out.centre.y = y;
    out.forward = forward;
    out.halfWidth = 0.5f * std::fabs(t1 - t0);
    return Level(out) && Clear(out) && Shared(out);
  }

 private:
  // Same floor height all across the line and kLevelAround before and after it.
  bool Level(const SplitPoint& s) const {
    const V3 side{s.forward.z, 0, -s.forward.x};
    const float reach = s.halfWidth - kWallInset;
    const int across = std::max(1, static_cast<int>(std::ceil(reach)));  // about 2 apart
    const int ahead = static_cast<int>(std::ceil(2.0f * kLevelAround));
    for (int i = 0; i <= across; ++i) {
      const float b = -reach + 2.0f * reach * static_cast<float>(i) / static_cast<float>(across);
      for (int j = 0; j <= ahead; ++j) {
        const float a = -kLevelAround + 2.0f * kLevelAround * static_cast<float>(j) / static_cast<float>(ahead);
        const V3 p = s.centre + side * b + s.forward * a;
        float y;
        const int q = FloorQuadAt(g_, p.x, p.z, s.centre.y + 0.5f, y);
        if (q < 0 || g_.floors[static_cast<size_t>(q)].ramp || std::fabs(y - s.centre.y) > 0.01f) return false;
      }
    }
    const V3 a = Ends(s, -1.0f), b = Ends(s, 1.0f);
    for (const StepEdge& e : g_.steps) {
      const bool borders = std::fabs(e.a.y - s.centre.y) < 0.5f || std::fabs(e.high - s.centre.y) < 0.5f;
      if (borders && SegmentToSegment(a, b, e.a, e.b) < kLevelAround) return false;
    }
    return true;
  }

  // Not where the ways part or meet: floor every way passes reaches
  // kClearance before and after the line.
  bool Shared(const SplitPoint& s) const {
    for (const float a : {-kClearance, kClearance}) {
      const V3 p = s.centre + s.forward * a;
      float y;
      const int q = FloorQuadAt(g_, p.x, p.z, s.centre.y + 0.5f, y);
      if (q < 0 || !cut_[static_cast<size_t>(q)]) return false;
    }
    return true;
  }

  bool Clear(const SplitPoint& s) const {
    const V3 a = Ends(s, -1.0f), b = Ends(s, 1.0f);
    for (const Obstacle& o : obstacles_) {
      if (o.low > s.centre.y + kOtherLevel || o.high < s.centre.y - kOtherLevel) continue;
      if (SegmentToSegment(a, b, o.a, o.b) < o.clearance) return false;
    }
    return std::fabs(goalLevel_ - s.centre.y) > kOtherLevel || SegmentToBox(a, b, course_.goal) >= kClearance;
  }

  static V3 Ends(const SplitPoint& s, float sign) {
    return s.centre + V3{s.forward.z, 0, -s.forward.x} * (sign * s.halfWidth);
  }

  const StageCourse& course_;
  const CourseGeometry& g_;
  QuadLinks links_;
  std::vector<Obstacle> obstacles_;
  std::vector<V3> way_;
  std::vector<bool> cut_;
  int startQuad_ = -1, goalQuad_ = -1;
  float goalLevel_ = 0.0f;
};

// Picks `count` of the candidates (in route order) so that the stretches
// between start, splits and route end come as close to equal as they can:
// the least sum of squared differences from an equal share.
std::vector<size_t> EvenlySpread(const std::vector<SplitPoint>& candidates, int count, float total) {
  const size_t n = candidates.size();
  if (count <= 0 || n < static_cast<size_t>(count)) return {};
  const float share = total / static_cast<float>(count + 1);
  auto cost = [&](float gap) { return (gap - share) * (gap - share); };
  constexpr double kNone = std::numeric_limits<double>::infinity();
  std::vector<std::vector<double>> best(static_cast<size_t>(count), std::vector<double>(n, kNone));
  std::vector<std::vector<size_t>> before(static_cast<size_t>(count), std::vector<size_t>(n, 0));
  for (size_t j = 0; j < n; ++j) best[0][j] = cost(candidates[j].along);
  for (size_t k = 1; k < static_cast<size_t>(count); ++k) {
    for (size_t j = k; j < n; ++j) {
      for (size_t i = k - 1; i < j; ++i) {
        if (best[k - 1][i] == kNone) continue;
        const double c = best[k - 1][i] + cost(candidates[j].along - candidates[i].along);
        if (c < best[k][j]) best[k][j] = c, before[k][j] = i;
      }
    }
  }
  const size_t last = static_cast<size_t>(count) - 1;
  double bestEnd = kNone;
  size_t at = 0;
  for (size_t j = last; j < n; ++j) {
    if (best[last][j] == kNone) continue;
    const double c = best[last][j] + cost(total - candidates[j].along);
    if (c < bestEnd) bestEnd = c, at = j;
  }
  if (bestEnd == kNone) return {};
  std::vector<size_t> picked(static_cast<size_t>(count));
  for (size_t k = last + 1; k-- > 0;) {
    picked[k] = at;
    at = before[k][at];
  }
  return picked;
}

void Append(std::string& out, float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(std::fabs(v) < 0.0005f ? 0.0f : v));
  out += buf;
}

}  // namespace

int SplitCountOf(const StageCourse& course) {
  return RouteWalk(course.route).Total() >= kLongCourse ? 4 : 3;
}

std::vector<SplitPoint> PlaceSplitPoints(const StageCourse& course, const CourseGeometry& geometry) {
  const Placer placer(course, geometry);
  const RouteWalk walk(course.route);
  const float total = walk.Total();
  std::vector<SplitPoint> candidates;
  for (float d = kFirstShare * total; d <= kLastShare * total; d += kCandidateStep) {
    V3 p, dir;
    walk.At(d, p, dir);
    SplitPoint s;
    if (!placer.At(p, dir, s)) continue;
    s.along = d;
    candidates.push_back(s);
  }
  std::vector<SplitPoint> out;
  for (size_t i : EvenlySpread(candidates, SplitCountOf(course), total)) out.push_back(candidates[i]);
  return out;
}

std::string SplitFileText(const std::vector<SplitPoint>& points) {
  std::string out;
  for (const SplitPoint& s : points) {
    const float record[6] = {s.centre.x, s.centre.y, s.centre.z, s.forward.x, s.forward.z, s.halfWidth};
    for (int i = 0; i < 6; ++i) {
      Append(out, record[i]);
      out += i < 5 ? ' ' : '\n';
    }
  }
  return out;
}

}  // namespace meshgen
