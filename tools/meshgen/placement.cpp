#include "tools/meshgen/placement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/meshgen/props.h"
#include "tools/meshgen/route_walk.h"

namespace meshgen {

namespace {

// A point beside the centre line at floor + lift, pulled in when off the floor.
V3 Place(const CourseGeometry& g, V3 centre, V3 dir, float lateral, float lift) {
  const V3 left{-dir.z, 0, dir.x};
  for (float off = lateral; std::fabs(off) > 0.5f; off *= 0.5f) {
    const V3 p = centre + left * off;
    float floorY;
    if (FloorHeightAt(g, p.x, p.z, centre.y + 0.5f, floorY) && std::fabs(floorY - (centre.y - 1.0f)) < 2.0f &&
        DistanceToFloor(g, p.x, p.z) == 0.0f) {
      bool nearRim = false;
      for (const WallEdge& w : g.walls) {
        const V3 ab = w.b - w.a;
        const float len2 = Dot(ab, ab);
        const float t = std::clamp(Dot(p - w.a, ab) / len2, 0.0f, 1.0f);
        const V3 q = w.a + ab * t;
        if (std::hypot(p.x - q.x, p.z - q.z) < 6.0f && std::fabs(q.y - floorY) < 3.0f) nearRim = true;
      }
      if (!nearRim) return {p.x, floorY + lift, p.z};
    }
  }
  float floorY = centre.y - 1.0f;
  FloorHeightAt(g, centre.x, centre.z, centre.y + 0.5f, floorY);
  return {centre.x, floorY + lift, centre.z};
}

// A stretch of a route, by arc length.
struct Stretch {
  float from, to;
};

// Where the route passes a point on its own level: arc length, or -1.
float AlongRoute(const std::vector<V3>& route, V3 p, float reach) {
  float best = reach, along = -1.0f, walked = 0.0f;
  for (size_t i = 1; i < route.size(); ++i) {
    const V3 a = route[i - 1], b = route[i];
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float len = std::hypot(dx, dz);
    const float t = len > 0 ? std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / (len * len), 0.0f, 1.0f) : 0.0f;
    const V3 q = Lerp(a, b, t);
    const float off = std::hypot(p.x - q.x, p.z - q.z);
    if (off <= best && std::fabs(p.y - q.y) < 4.0f) {
      best = off;
      along = walked + len * t;
    }
    walked += len;
  }
  return along;
}

// The arc length at which the route first enters the goal box.
float GoalEntry(const StageCourse& course, const RouteWalk& walk) {
  for (float d = 0.0f; d < walk.Total(); d += 1.0f) {
    V3 p, dir;
    walk.At(d, p, dir);
    const GoalBox& g = course.goal;
    if (p.x >= g.xMin && p.x <= g.xMax && p.z >= g.zMin && p.z <= g.zMax) return d;
  }
  return walk.Total();
}

// What a pick-up must keep clear of: the stands (a swap stops the steering),
// the steps and drops (the ball is busy jumping), the breakable walls.
std::vector<Stretch> KeepClear(const StageCourse& course, const std::vector<V3>& route) {
  std::vector<Stretch> out;
  for (const StageCourse::Stand& s : course.stands) {
    const float at = AlongRoute(route, s.position, 3.0f);
    // After a swap the performer hops across and cannot steer for a while.
    if (at >= 0.0f) out.push_back({at - 30.0f, at + 50.0f});
  }
  float walked = 0.0f;
  for (size_t i = 1; i < route.size(); ++i) {
    const V3 a = route[i - 1], b = route[i];
    const float len = std::hypot(b.x - a.x, b.z - a.z);
    // A climb keeps the ball in the air well past the top.
    if (len < 5.0f && std::fabs(b.y - a.y) > 1.0f) out.push_back({walked - 45.0f, walked + len + 70.0f});
    // Down a steep slope the ball flies off the ground, over what lies on it.
    if (len >= 5.0f && (b.y - a.y) / len < -0.1f) out.push_back({walked - 15.0f, walked + len + 25.0f});
    walked += len;
    // A corner bends the trail out of order: keep the pick-ups on the straights.
    if (i + 1 < route.size() && len >= 5.0f) {
      const V3 c = route[i + 1];
      const float turn = std::fabs(std::atan2((b.x - a.x) * (c.z - b.z) - (b.z - a.z) * (c.x - b.x),
                                              (b.x - a.x) * (c.x - b.x) + (b.z - a.z) * (c.z - b.z)));
      if (turn > 0.2f) out.push_back({walked - 25.0f, walked + 25.0f});
    }
  }
  for (int k = 0; k < 5; ++k) {
    const V3 wall{10.0f * static_cast<float>(k) - 448.0f, 2.0f, 230.0f - 15.0f * static_cast<float>(k)};
    const float at = AlongRoute(route, wall, 30.0f);
    if (at >= 0.0f) out.push_back({at - 30.0f, at + 30.0f});
  }
  return out;
}

// [from, to] without the kept-clear stretches, each widened by margin;
// lays `count` points evenly over what is left.
class FreeStretches {
 public:
  FreeStretches(float from, float to, std::vector<Stretch> clear, float margin) {
    std::sort(clear.begin(), clear.end(), [](const Stretch& a, const Stretch& b) { return a.from < b.from; });
    float at = from + margin;
    for (const Stretch& c : clear) {
      if (c.from - margin > at) Add(at, std::min(c.from - margin, to - margin));
      at = std::max(at, c.to + margin);
    }
    Add(at, to - margin);
  }
  float Length() const { return total_; }
  // Arc length of the i-th of `count` points spread evenly.
  float Spread(int i, int count) const {
    float u = total_ * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    for (const Stretch& s : free_) {
      if (u <= s.to - s.from) return s.from + u;
      u -= s.to - s.from;
    }
    return free_.empty() ? 0.0f : free_.back().to;
  }

 private:
  void Add(float a, float b) {
    if (b <= a) return;
    free_.push_back({a, b});
    total_ += b - a;
  }
  std::vector<Stretch> free_;
  float total_ = 0.0f;
};

// One smooth trail for all pick-ups of a line, gentle enough to follow at top speed.
float Trail(float along) { return 7.0f * std::sin(along * 2.0f * 3.14159265f / 160.0f); }

V3 OnTrail(const CourseGeometry& g, const RouteWalk& walk, float along, float lift) {
  V3 p, dir;
  walk.At(along, p, dir);
  return Place(g, p, dir, Trail(along), lift);
}

// Which ball is ridden at each arc length, riding the route through the
// stands that lie on it.
struct BallStretch {
  float from;
  int kind;
};
std::vector<BallStretch> BallsAlong(const StageCourse& course, const std::vector<V3>& route) {
  std::vector<std::pair<float, size_t>> met;
  for (size_t i = 0; i < course.stands.size(); ++i) {
    const float at = AlongRoute(route, course.stands[i].position, 2.0f);
    if (at >= 0.0f) met.push_back({at, i});
  }
  std::sort(met.begin(), met.end());
  std::vector<int> kinds;
  for (const StageCourse::Stand& s : course.stands) kinds.push_back(s.kind);
  std::vector<BallStretch> out = {{-1e9f, 0}};
  for (const auto& [at, i] : met) {
    const int held = out.back().kind;
    out.push_back({at, kinds[i]});
    kinds[i] = held;
  }
  return out;
}

int BallAt(const std::vector<BallStretch>& balls, float along) {
  int kind = 0;
  for (const BallStretch& b : balls) {
    if (b.from <= along) kind = b.kind;
  }
  return kind;
}

// Knives hang high: only a jump reaches them, so they go only where the
// ridden ball can jump, and each keeps the ground of its jump clear of the rest.
void KnifeLine(const CourseGeometry& g, const std::vector<V3>& route, const RouteWalk& walk, float from, float to,
               const std::vector<BallStretch>& balls, int count, std::vector<V3>& out,
               std::vector<Stretch>& clear) {
  constexpr int kHeavy = 2;
  std::vector<Stretch> noJump = clear;
  for (size_t i = 0; i < balls.size(); ++i) {
    const float end = i + 1 < balls.size() ? balls[i + 1].from : 1e9f;
    if (balls[i].kind == kHeavy) noJump.push_back({balls[i].from, end});
  }
  // Nor on a slope, where the ball runs off the ground instead of jumping.
  float walked = 0.0f;
  for (size_t i = 1; i < route.size(); ++i) {
    const float len = std::hypot(route[i].x - route[i - 1].x, route[i].z - route[i - 1].z);
    if (len >= 5.0f && std::fabs(route[i].y - route[i - 1].y) > 1.0f) noJump.push_back({walked - 10.0f, walked + len + 40.0f});
    walked += len;
  }
  const FreeStretches room(from, to, noJump, 0.0f);
  for (int i = 0; i < count; ++i) {
    const float along = room.Spread(i, count);
    out.push_back(OnTrail(g, walk, along, 11.0f));
    clear.push_back({along - 30.0f, along + 115.0f});
  }
}

// Mini balls in groups of five, a pin between groups.
void MiniBallsAndPins(const CourseGeometry& g, const RouteWalk& walk, float from, float to,
                      const std::vector<Stretch>& clear, int miniBalls, int pins,
                      std::vector<V3>& miniOut, std::vector<V3>& pinOut) {
  const FreeStretches groupRoom(from, to, clear, 16.0f);
  const int groups = (miniBalls + 4) / 5;
  for (int i = 0; i < miniBalls; ++i) {
    const float centre = groupRoom.Spread(i / 5, groups);
    miniOut.push_back(OnTrail(g, walk, centre + static_cast<float>(i % 5 - 2) * 7.0f, kMiniBallLift));
  }
  const FreeStretches pinRoom(from, to, clear, 4.0f);
  for (int i = 0; i < pins; ++i) {
    float along = pinRoom.Spread(i, pins);
    // Not on top of a mini ball.
    for (int tries = 0; tries < 8; ++tries) {
      bool crowded = false;
      for (const V3& m : miniOut) {
        V3 p, dir;
        walk.At(along, p, dir);
        crowded = crowded || std::hypot(m.x - p.x, m.z - p.z) < 6.0f;
      }
      if (!crowded) break;
      along += 6.0f;
    }
    pinOut.push_back(OnTrail(g, walk, along, kPinLift));
  }
}

std::vector<V3> Audience(const CourseGeometry& g) {
  std::vector<V3> candidates;
  for (const WallEdge& w : g.walls) {
    const float len = Length(w.b - w.a);
    const int n = static_cast<int>(len / 30.0f);
    const V3 along = Normalize(w.b - w.a);
    V3 out{-along.z, 0, along.x};
    if (Dot(out, w.inside - w.a) > 0) out = out * -1.0f;
    for (int i = 0; i < n; ++i) {
      const V3 base = Lerp(w.a, w.b, (static_cast<float>(i) + 0.5f) / n);
      const V3 p = base + out * 9.0f;
      if (DistanceToFloor(g, p.x, p.z) < 6.0f) continue;
      bool crowded = false;
      for (const V3& c : candidates) crowded = crowded || std::hypot(c.x - p.x, c.z - p.z) < 12.0f;
      if (!crowded) candidates.push_back({p.x, base.y + 3.5f, p.z});
    }
  }
  std::vector<V3> chosen;
  for (int i = 0; i < kAudienceCount && !candidates.empty(); ++i) {
    chosen.push_back(candidates[static_cast<size_t>(i) * candidates.size() / kAudienceCount]);
  }
  return chosen;
}

void Append(std::string& out, float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(std::fabs(v) < 0.005f ? 0.0f : v));
  out += buf;
}

}  // namespace

StageCounts CountsOf(int stage) {
  static const StageCounts counts[3] = {{45, 10, 3, 2}, {70, 20, 4, 5}, {99, 35, 7, 15}};
  return counts[std::clamp(stage, 0, 2)];
}

StagePlacement BuildPlacement(const StageCourse& course, const CourseGeometry& g) {
  StagePlacement p;
  const StageCounts n = CountsOf(course.stage);
  const bool forked = !course.sideRoute.empty();
  const int sideMini = forked ? n.miniBalls / 4 : 0;
  const int sidePins = forked ? n.pins / 4 : 0;
  const int sideKnives = forked ? 2 : 0;
  // Past the start line, and well before the goal: what lies in the goal box
  // is taken after the clock has stopped and counts for nothing.
  const RouteWalk main(course.route);
  std::vector<Stretch> clear = KeepClear(course, course.route);
  const float from = 110.0f, to = GoalEntry(course, main) - 30.0f;
  const std::vector<BallStretch> balls = BallsAlong(course, course.route);
  KnifeLine(g, course.route, main, from + 40.0f, to - 120.0f, balls, n.knives - sideKnives, p.knives, clear);
  MiniBallsAndPins(g, main, from, to, clear, n.miniBalls - sideMini, n.pins - sidePins, p.miniBalls, p.pins);
  if (forked) {
    // The other branch is ridden on the ball the fork is reached with.
    const RouteWalk side(course.sideRoute);
    std::vector<Stretch> sideClear = KeepClear(course, course.sideRoute);
    const float sideTo = GoalEntry(course, side) - 60.0f;
    const float forkAlong = AlongRoute(course.route, course.sideRoute.front(), 40.0f);
    const std::vector<BallStretch> sideBalls = {{-1e9f, BallAt(balls, forkAlong)}};
    std::vector<V3> sideKnifeList, sideMiniList, sidePinList;
    KnifeLine(g, course.sideRoute, side, 40.0f, sideTo - 120.0f, sideBalls, sideKnives, sideKnifeList, sideClear);
    MiniBallsAndPins(g, side, 20.0f, sideTo, sideClear, sideMini, sidePins, sideMiniList, sidePinList);
    p.knives.insert(p.knives.end(), sideKnifeList.begin(), sideKnifeList.end());
    p.miniBalls.insert(p.miniBalls.end(), sideMiniList.begin(), sideMiniList.end());
    p.pins.insert(p.pins.end(), sidePinList.begin(), sidePinList.end());
  }
  p.stands = course.stands;
  p.audience = Audience(g);
  return p;
}

std::string ItemFileText(const StagePlacement& p) {
  std::string out;
  auto point = [&](const V3& v) {
    Append(out, v.x);
    out += ' ';
    Append(out, v.y);
    out += ' ';
    Append(out, v.z);
  };
  for (const auto* group : {&p.miniBalls, &p.pins, &p.knives}) {
    for (const V3& v : *group) {
      point(v);
      out += '\n';
    }
  }
  for (const StageCourse::Stand& s : p.stands) {
    point(s.position);
    out += ' ' + std::to_string(s.kind) + '\n';
  }
  return out;
}

std::string AudienceFileText(const StagePlacement& p) {
  std::string out;
  for (const V3& v : p.audience) {
    Append(out, v.x);
    out += ' ';
    Append(out, v.y);
    out += ' ';
    Append(out, v.z);
    out += '\n';
  }
  return out;
}

std::string ScoreFileText() {
  // "// " + 最速タイム and "// " + ハイスコア in Shift-JIS.
  const std::string fastest = "// \x8D\xC5\x91\xAC\x83\x5E\x83\x43\x83\x80";
  const std::string high = "// \x83\x6E\x83\x43\x83\x58\x83\x52\x83\x41";
  return "\r\n" + fastest + "\r\n2400 3600 6500 \r\n\r\n" + high + "\r\n6000 14000 20000 \r\n";
}

}  // namespace meshgen
