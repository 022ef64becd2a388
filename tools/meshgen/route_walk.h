#pragma once
#include <vector>

#include "tools/meshgen/mesh_builder.h"

namespace meshgen {

// Arc-length walk along a ball-centre polyline (x, z only; steps have no length).
class RouteWalk {
 public:
  explicit RouteWalk(const std::vector<V3>& route);
  float Total() const { return lengths_.back(); }
  // Point at distance d and the unit direction of travel there.
  void At(float d, V3& point, V3& dir) const;

 private:
  const std::vector<V3>& route_;
  std::vector<float> lengths_;
};

}  // namespace meshgen
