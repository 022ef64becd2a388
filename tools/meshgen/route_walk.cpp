/*
 * Tabulates running level lengths along a route of at least two points, then finds points by
 * distance; it keeps a reference, so the route must outlive it.
 */
#include "tools/meshgen/route_walk.h"

#include <algorithm>
#include <cmath>

namespace meshgen {

RouteWalk::RouteWalk(const std::vector<V3>& route) : route_(route) {
  lengths_.push_back(0.0f);
  for (size_t i = 1; i < route.size(); ++i) {
    lengths_.push_back(lengths_.back() + std::hypot(route[i].x - route[i - 1].x, route[i].z - route[i - 1].z));
  }
}

void RouteWalk::At(float d, V3& point, V3& dir) const {
  // Skips segments without level length, which give no direction, unless last.
  size_t i = 1;
  while (i + 1 < route_.size() && (lengths_[i] < d || lengths_[i] - lengths_[i - 1] < 1e-3f)) ++i;
  const float seg = lengths_[i] - lengths_[i - 1];
  const float t = seg > 0 ? std::clamp((d - lengths_[i - 1]) / seg, 0.0f, 1.0f) : 0.0f;
  point = Lerp(route_[i - 1], route_[i], t);
  dir = Normalize(V3{route_[i].x - route_[i - 1].x, 0, route_[i].z - route_[i - 1].z});
}

}  // namespace meshgen
