#include "tools/bot/route_source.h"

#include <cmath>

#include "tools/meshgen/course.h"

namespace bot {
namespace {

// How far before the foot of a step the ball takes off: late enough to still
// be rising when it reaches the step, early enough to clear its edge.
constexpr float kTakeOffDistance = 30.0f;

bool SameSpot(const meshgen::V3& a, const meshgen::V3& b) {
  return std::hypot(b.x - a.x, b.z - a.z) < 0.5f;
}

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

}  // namespace bot
