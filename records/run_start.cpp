#include "records/run_start.h"

#include <cmath>
#include <cstring>

namespace {
// The ranges control and physics keep these in: gravity stops at -1 and the
// winged jump starts at 1.4; the spin wraps into 0..360 and then rocks 2 at
// most either way; the sway turns at 0.08 and may pass it by one 0.01 step.
constexpr float kLowestVerticalSpeed = -1.0f;
constexpr float kHighestVerticalSpeed = 1.4f;
constexpr float kLowestSpin = -2.0f;
constexpr float kHighestSpin = 362.0f;
constexpr double kWidestSway = 0.08 + 0.01 + 1e-9;
// Far above anything a stage builds or a jump reaches; a ray down never finds more.
constexpr float kFarthestGround = 1000.0f;
// cos^2 + sin^2 of a float sine and cosine lands this close to 1.
constexpr float kTurnTolerance = 1e-5f;

bool Within(double value, double low, double high) { return value >= low && value <= high; }

// A turn about y as the heading is built: identity except the xz block,
// whose cosines agree, whose sines are opposite, and whose rows have length 1.
bool IsTurnAboutVertical(const Matrix& m) {
  for (const auto& row : m.m) {
    for (const float value : row) {
      if (!std::isfinite(value)) return false;
    }
  }
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      const bool turning = (i == 0 || i == 2) && (j == 0 || j == 2);
      if (turning) continue;
      if (m.m[i][j] != (i == j ? 1.0f : 0.0f)) return false;
    }
  }
  const float c = m.m[0][0];
  const float s = m.m[2][0];
  if (m.m[2][2] != c || m.m[0][2] != -s) return false;
  return std::fabs(c * c + s * s - 1.0f) <= kTurnTolerance;
}

}  // namespace

RunStart StageRunStart() { return RunStart{}; }

bool IsStageRunStart(const RunStart& start) {
  const RunStart stage = StageRunStart();
  return std::memcmp(&start.headingMatrix, &stage.headingMatrix, sizeof(Matrix)) == 0 &&
         start.idleSway == stage.idleSway && start.verticalSpeed == stage.verticalSpeed &&
         start.spinAngle == stage.spinAngle && start.groundDistance == stage.groundDistance &&
         start.idleSwayBack == stage.idleSwayBack && start.airborne == stage.airborne &&
         start.rebounding == stage.rebounding && start.uTurnLatch == stage.uTurnLatch &&
         start.jumpInProgress == stage.jumpInProgress;
}

bool IsPlausibleRunStart(const RunStart& start) {
  return IsTurnAboutVertical(start.headingMatrix) &&
         Within(start.idleSway, -kWidestSway, kWidestSway) &&
         Within(start.verticalSpeed, kLowestVerticalSpeed, kHighestVerticalSpeed) &&
         Within(start.spinAngle, kLowestSpin, kHighestSpin) &&
         Within(start.groundDistance, 0.0f, kFarthestGround);
}
