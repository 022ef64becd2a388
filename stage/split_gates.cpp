#include "stage/split_gates.h"

#include <cmath>
#include <string>

#include "platform/log.h"
#include "platform/ray_mesh.h"
#include "stage/number_stream.h"

namespace {

// A ball in the air over a gate still passes it; one that drops past it
// on a lower floor does not.
constexpr float kBelowFloor = 4.0f;
constexpr float kAboveFloor = 25.0f;
// A forward direction this far from a unit vector is no direction.
constexpr float kUnitSlack = 0.01f;

bool Plausible(const SplitGate& gate) {
  if (!InsideCastRange(gate.centre)) return false;
  if (!std::isfinite(gate.forwardX) || !std::isfinite(gate.forwardZ)) return false;
  const float length = std::sqrt(gate.forwardX * gate.forwardX + gate.forwardZ * gate.forwardZ);
  if (std::fabs(length - 1.0f) > kUnitSlack) return false;
  return std::isfinite(gate.halfWidth) && gate.halfWidth > 0.0f && gate.halfWidth < 1000.0f;
}

}  // namespace

void ReadSplitFileAt(SplitGateSet& set, const char* path) {
  set = SplitGateSet{};
  NumberStream stream;
  if (!stream.Open(path)) return;
  while (set.count < kSplitGateCapacity) {
    SplitGate gate;
    if (!stream.ReadFloat(gate.centre.x) || !stream.ReadFloat(gate.centre.y) ||
        !stream.ReadFloat(gate.centre.z) || !stream.ReadFloat(gate.forwardX) ||
        !stream.ReadFloat(gate.forwardZ) || !stream.ReadFloat(gate.halfWidth)) {
      break;
    }
    if (!Plausible(gate)) {
      LogFileProblem(path, "a split point no stage can hold ends the list there");
      break;
    }
    set.gates[set.count++] = gate;
  }
}

void ReadSplitFile(SplitGateSet& set, int stage) {
  if (stage < 0 || stage > 2) {
    set = SplitGateSet{};
    return;
  }
  const std::string path = "data/txt/stage" + std::to_string(stage + 1) + "_split.txt";
  ReadSplitFileAt(set, path.c_str());
}

bool CrossesGate(const SplitGate& gate, const Vec3& from, const Vec3& to) {
  const float fx = gate.forwardX;
  const float fz = gate.forwardZ;
  const float alongFrom = (from.x - gate.centre.x) * fx + (from.z - gate.centre.z) * fz;
  const float alongTo = (to.x - gate.centre.x) * fx + (to.z - gate.centre.z) * fz;
  if (!(alongFrom < 0.0f && alongTo >= 0.0f)) return false;
  const float t = alongFrom / (alongFrom - alongTo);
  const float x = from.x + (to.x - from.x) * t;
  const float y = from.y + (to.y - from.y) * t;
  const float z = from.z + (to.z - from.z) * t;
  // Sideways along the gate: the forward vector turned a quarter about y.
  const float side = (x - gate.centre.x) * fz - (z - gate.centre.z) * fx;
  if (std::fabs(side) > gate.halfWidth) return false;
  const float height = y - gate.centre.y;
  return height >= -kBelowFloor && height <= kAboveFloor;
}
