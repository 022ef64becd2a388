#include "tools/bot/route_source.h"

#include <algorithm>
#include <cmath>

#include "tools/meshgen/course.h"
#include "tools/meshgen/placement.h"

namespace bot {
namespace {

// How far before the foot of a step the ball takes off: late enough to still
// be rising when it reaches the step, early enough to clear its edge.
constexpr float kTakeOffDistance = 30.0f;

bool SameSpot(const meshgen::V3& a, const meshgen::V3& b) {
  return std::hypot(b.x - a.x, b.z - a.z) < 0.5f;
}

// Where a point lies along a ball-centre polyline on its own level.
struct Projection {
  bool onLine = false;
  float along = 0.0f;
  float distance = 1e30f;  // from the line, y included
};

Projection Project(const std::vector<meshgen::V3>& line, const meshgen::V3& p) {
  Projection best;
  float walked = 0.0f;
  for (std::size_t i = 1; i < line.size(); ++i) {
    const meshgen::V3& a = line[i - 1];
    const meshgen::V3& b = line[i];
    const float dx = b.x - a.x;
    const float dz = b.z - a.z;
    const float length = std::hypot(dx, dz);
    float t = 0.0f;
    if (length > 0.0f) t = std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / (length * length), 0.0f, 1.0f);
    const meshgen::V3 q = meshgen::Lerp(a, b, t);
    const float distance = std::hypot(std::hypot(p.x - q.x, p.z - q.z), p.y - q.y);
    if (distance < best.distance) best = {true, walked + length * t, distance};
    walked += length;
  }
  return best;
}

// A waypoint and where it lies along the line it belongs to.
struct Stop {
  float along;
  Waypoint point;
};

float LengthTo(const std::vector<meshgen::V3>& line, std::size_t index) {
  float walked = 0.0f;
  for (std::size_t i = 1; i <= index && i < line.size(); ++i) {
    walked += std::hypot(line[i].x - line[i - 1].x, line[i].z - line[i - 1].z);
  }
  return walked;
}

// The line's own corners, with a take-off before each step up.
std::vector<Stop> LineStops(const std::vector<meshgen::V3>& line, std::size_t first) {
  std::vector<Stop> out;
  for (std::size_t i = std::max<std::size_t>(first, 1); i < line.size(); ++i) {
    const meshgen::V3& from = line[i - 1];
    const meshgen::V3& to = line[i];
    if (SameSpot(from, to)) continue;
    const float along = LengthTo(line, i);
    const bool stepAhead = i + 1 < line.size() && SameSpot(to, line[i + 1]) &&
                           line[i + 1].y > to.y + 1.0f;
    if (stepAhead) {
      const float length = std::hypot(to.x - from.x, to.z - from.z);
      const float back = std::fmin(kTakeOffDistance, length);
      const float f = back / length;
      out.push_back({along - back, Waypoint{to.x - (to.x - from.x) * f, to.z - (to.z - from.z) * f, true}});
    }
    out.push_back({along, Waypoint{to.x, to.z}});
  }
  if (first == 0 && !line.empty()) out.insert(out.begin(), {0.0f, Waypoint{line[0].x, line[0].z}});
  return out;
}

// The point `offset` to the left of the line at arc length `along`.
Waypoint Beside(const std::vector<meshgen::V3>& line, float along, float offset) {
  float walked = 0.0f;
  for (std::size_t i = 1; i < line.size(); ++i) {
    const float dx = line[i].x - line[i - 1].x;
    const float dz = line[i].z - line[i - 1].z;
    const float length = std::hypot(dx, dz);
    if (length < 1e-3f) continue;
    if (walked + length >= along || i + 1 == line.size()) {
      const float t = std::clamp((along - walked) / length, 0.0f, 1.0f);
      // Heading 0 is +z and grows to the right, so left of (dx, dz) is (-dz, dx).
      return Waypoint{line[i - 1].x + dx * t - dz / length * offset,
                      line[i - 1].z + dz * t + dx / length * offset};
    }
    walked += length;
  }
  return Waypoint{};
}

void SortByAlong(std::vector<Stop>& stops) {
  std::stable_sort(stops.begin(), stops.end(),
                   [](const Stop& a, const Stop& b) { return a.along < b.along; });
}

void Emit(const std::vector<Stop>& stops, std::vector<Waypoint>& out) {
  for (const Stop& stop : stops) out.push_back(stop.point);
}

// A corner of the line close to a pick-up would pull the ride off the
// pick-ups' own trail; take-offs stay.
void DropCornersNearPickups(std::vector<Stop>& stops) {
  constexpr float kNear = 20.0f;
  std::vector<Stop> kept;
  for (const Stop& stop : stops) {
    bool near = false;
    if (!stop.point.pickup && !stop.point.jump) {
      for (const Stop& other : stops) {
        near = near || (other.point.pickup && std::fabs(other.along - stop.along) < kNear);
      }
    }
    if (!near) kept.push_back(stop);
  }
  stops = kept;
}

// Stands a ride through everything must not touch: those off the centre
// line would hand over balls the route was not planned for.
constexpr float kStandSidestep = 8.0f;
// Back along a branch this far to the side, clear of its stands.
constexpr float kReturnOffset = 12.0f;

}  // namespace

// The generator's centre line holds ball-centre points from the start to the
// goal; a point straight above the one before it is a step to jump up.
bool RouteForStage(int stage, std::vector<Waypoint>& out) {
  out.clear();
  if (stage < 1 || stage > 3) return false;
  const std::vector<meshgen::V3>& line = meshgen::CourseCentreLine(stage - 1);
  for (std::size_t i = 1; i < line.size(); ++i) {
    const meshgen::V3& from = line[i - 1];
    const meshgen::V3& to = line[i];
    if (SameSpot(from, to)) continue;
    const bool stepAhead = i + 1 < line.size() && SameSpot(to, line[i + 1]) &&
                           line[i + 1].y > to.y + 1.0f;
    if (stepAhead) {
      const float length = std::hypot(to.x - from.x, to.z - from.z);
      const float back = std::fmin(kTakeOffDistance, length) / length;
      out.push_back(Waypoint{to.x - (to.x - from.x) * back, to.z - (to.z - from.z) * back, true});
    }
    out.push_back(Waypoint{to.x, to.z});
  }
  return !out.empty();
}

bool AllPickupsRouteForStage(int stage, std::vector<Waypoint>& out) {
  out.clear();
  if (stage < 1 || stage > 3) return false;
  const meshgen::StageCourse& course = meshgen::Course(stage - 1);
  const meshgen::StagePlacement placement =
      meshgen::BuildPlacement(course, meshgen::BuildGeometry(course));
  const std::vector<meshgen::V3>& main = course.route;
  const std::vector<meshgen::V3>& side = course.sideRoute;
  std::vector<Stop> mainStops = LineStops(main, 1);
  std::vector<Stop> sideStops;
  float lastOnSide = 0.0f;
  auto add = [&](const meshgen::V3& at, bool knife) {
    const Projection onMain = Project(main, at);
    const Projection onSide = side.empty() ? Projection{} : Project(side, at);
    Waypoint point{at.x, at.z};
    point.pickup = true;
    point.knife = knife;
    if (onSide.onLine && onSide.distance < onMain.distance) {
      sideStops.push_back({onSide.along, point});
      lastOnSide = std::max(lastOnSide, onSide.along);
    } else {
      mainStops.push_back({onMain.along, point});
    }
  };
  for (const meshgen::V3& p : placement.miniBalls) add(p, false);
  for (const meshgen::V3& p : placement.pins) add(p, false);
  for (const meshgen::V3& p : placement.knives) add(p, true);
  // The stands on the centre line are part of the plan (the balls they hand
  // over climb the steps and break the walls); the ride meets them squarely.
  for (const meshgen::StageCourse::Stand& s : placement.stands) {
    const meshgen::V3 at{s.position.x, s.position.y, s.position.z};
    const Projection onMain = Project(main, at);
    if (onMain.distance < 2.0f) {
      Waypoint point{at.x, at.z};
      point.pickup = true;
      mainStops.push_back({onMain.along, point});
    } else if (!side.empty()) {
      const Projection onSide = Project(side, at);
      if (onSide.distance < 2.0f) sideStops.push_back({onSide.along, Beside(side, onSide.along, kStandSidestep)});
    }
  }
  DropCornersNearPickups(mainStops);
  SortByAlong(mainStops);
  if (sideStops.empty()) {
    Emit(mainStops, out);
    return !out.empty();
  }
  // The fork: the main line's corner nearest the branch's start.
  const float fork = Project(main, side.front()).along;
  for (const Stop& stop : mainStops) {
    if (stop.along <= fork) out.push_back(stop.point);
  }
  for (const Stop& stop : LineStops(side, 0)) {
    if (stop.along < lastOnSide) sideStops.push_back(stop);
  }
  DropCornersNearPickups(sideStops);
  SortByAlong(sideStops);
  Emit(sideStops, out);
  // Turn about past the last pick-up and ride back beside the line.
  out.push_back(Beside(side, lastOnSide + 20.0f, 0.0f));
  out.push_back(Beside(side, lastOnSide + 20.0f, kReturnOffset));
  std::vector<Stop> back;
  for (const Stop& stop : LineStops(side, 0)) {
    if (stop.along < lastOnSide) back.push_back({-stop.along, Beside(side, stop.along + 0.5f, kReturnOffset)});
  }
  SortByAlong(back);
  Emit(back, out);
  for (const Stop& stop : mainStops) {
    if (stop.along > fork) out.push_back(stop.point);
  }
  return !out.empty();
}

}  // namespace bot
