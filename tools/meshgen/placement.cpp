#include "tools/meshgen/placement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace meshgen {

namespace {

// Arc-length walk along a ball-centre polyline (x, z only; steps have no length).
class RouteWalk {
 public:
  explicit RouteWalk(const std::vector<V3>& route) : route_(route) {
    lengths_.push_back(0.0f);
    for (size_t i = 1; i < route.size(); ++i) {
      lengths_.push_back(lengths_.back() + std::hypot(route[i].x - route[i - 1].x, route[i].z - route[i - 1].z));
    }
  }
  float Total() const { return lengths_.back(); }
  // Point at distance d and the unit direction of travel there.
  void At(float d, V3& point, V3& dir) const {
    size_t i = 1;
    while (i + 1 < route_.size() && (lengths_[i] < d || lengths_[i] - lengths_[i - 1] < 1e-3f)) ++i;
    const float seg = lengths_[i] - lengths_[i - 1];
    const float t = seg > 0 ? std::clamp((d - lengths_[i - 1]) / seg, 0.0f, 1.0f) : 0.0f;
    point = Lerp(route_[i - 1], route_[i], t);
    dir = Normalize(V3{route_[i].x - route_[i - 1].x, 0, route_[i].z - route_[i - 1].z});
  }

 private:
  const std::vector<V3>& route_;
  std::vector<float> lengths_;
};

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

// count items over [from, to] of the walk: groups of five in a gentle wave.
void MiniBallLine(const CourseGeometry& g, const RouteWalk& walk, float from, float to, int count,
                  std::vector<V3>& out) {
  const int groups = (count + 4) / 5;
  for (int i = 0; i < count; ++i) {
    const int group = i / 5, k = i % 5;
    const float d = from + (to - from) * (static_cast<float>(group) + 0.5f) / groups + (k - 2) * 7.0f;
    V3 p, dir;
    walk.At(d, p, dir);
    const float wave = 7.0f * std::sin(0.9f * static_cast<float>(group) + 0.5f * static_cast<float>(k));
    out.push_back(Place(g, p, dir, wave, 2.0f));
  }
}

void PinLine(const CourseGeometry& g, const RouteWalk& walk, float from, float to, int count,
             std::vector<V3>& out) {
  for (int i = 0; i < count; ++i) {
    const float d = from + (to - from) * (static_cast<float>(i) + 0.5f) / count;
    V3 p, dir;
    walk.At(d, p, dir);
    out.push_back(Place(g, p, dir, i % 2 ? 11.0f : -11.0f, 2.0f));
  }
}

// Knives hang high: only a jump reaches them.
void KnifeLine(const CourseGeometry& g, const RouteWalk& walk, float from, float to, int count,
               std::vector<V3>& out) {
  for (int i = 0; i < count; ++i) {
    const float d = from + (to - from) * (static_cast<float>(i) + 0.5f) / count;
    V3 p, dir;
    walk.At(d, p, dir);
    out.push_back(Place(g, p, dir, 0.0f, 11.0f));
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
  const RouteWalk main(course.route);
  const float from = 110.0f, to = main.Total() - 40.0f;
  if (course.sideRoute.empty()) {
    MiniBallLine(g, main, from, to, n.miniBalls, p.miniBalls);
    PinLine(g, main, from + 20, to, n.pins, p.pins);
    KnifeLine(g, main, from + 60, to - 40, n.knives, p.knives);
  } else {
    const RouteWalk side(course.sideRoute);
    const int sideMini = n.miniBalls / 4, sidePins = n.pins / 4, sideKnives = 2;
    MiniBallLine(g, main, from, to, n.miniBalls - sideMini, p.miniBalls);
    MiniBallLine(g, side, 30, side.Total() - 30, sideMini, p.miniBalls);
    PinLine(g, main, from + 20, to, n.pins - sidePins, p.pins);
    PinLine(g, side, 40, side.Total() - 40, sidePins, p.pins);
    KnifeLine(g, main, from + 60, to - 40, n.knives - sideKnives, p.knives);
    KnifeLine(g, side, 60, side.Total() - 60, sideKnives, p.knives);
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
