#include "tools/bot/autopilot.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace bot {
namespace {
constexpr float kPi = 3.14159265f;
constexpr float kDegrees = 180.0f / kPi;
constexpr float kNoLimit = 2.0f;           // above every top speed
constexpr float kBrakePerFrame = 0.02f;    // speed lost per frame without Z
constexpr float kSlowestCorner = 0.2f;
constexpr float kStraightEnough = 10.0f;   // corners below this need no slowing
constexpr float kBrakingLookahead = 100.0f;  // beyond top speed's braking distance
constexpr int kJumpHoldFrames = 3;
constexpr int kBrakeFramesMax = 120;
constexpr int kBackingFrames = 40;
// A pick-up is reached only this close (its reach is 2.8), and a corner
// before one may be cut only a little.
constexpr float kPickupReach = 1.5f;
constexpr float kPickupCut = 1.0f;
// A knife hangs 9 above the performer's middle on the ground.
constexpr float kKnifeRise = 9.0f;
constexpr float kGravity = 0.04f;

// Turning at 2.5 / (v + 1) degrees per frame while moving v per frame.
float TurnRadius(float speed) {
  if (speed <= 0.0f) return 0.0f;
  return speed * (speed + 1.0f) * kDegrees / 2.5f;
}

// The fastest speed whose turning circle is no larger than this.
float SpeedForRadius(float radius) {
  const float k = std::max(radius, 0.0f) * 2.5f / kDegrees;  // v (v + 1) may reach this
  return std::clamp(0.5f * (std::sqrt(1.0f + 4.0f * k) - 1.0f), kSlowestCorner, kNoLimit);
}

// The fastest speed whose turning circle cuts a corner of this angle by at
// most `cut`.
float CornerSpeed(float angleDegrees, float cut) {
  if (angleDegrees < kStraightEnough) return kNoLimit;
  const float half = 0.5f * std::min(angleDegrees, 179.0f) / kDegrees;
  return SpeedForRadius(cut / (1.0f / std::cos(half) - 1.0f));
}

// The speed one may ride at `distance` before a point to be passed at `limit`.
float BrakingSpeed(float limit, float distance) {
  return std::sqrt(limit * limit + 2.0f * kBrakePerFrame * std::max(distance, 0.0f));
}
}  // namespace

PlayerView ViewOf(const Player& player) {
  PlayerView view;
  view.x = player.position.x;
  view.z = player.position.z;
  view.heading = player.heading;
  view.speed = player.speed;
  view.ballKind = player.ballKind;
  view.airborne = player.airborne;
  view.hopping = player.hopping;
  return view;
}

int FramesToRise(BallKind ballKind, float rise) {
  if (ballKind == BallKind::Heavy) return 0;
  float up = ballKind == BallKind::Winged ? 1.4f : 1.0f;
  float height = 0.0f;
  for (int frame = 1; up > 0.0f; ++frame) {
    height += up;
    up -= kGravity;
    if (height >= rise) return frame;
  }
  return 0;
}

float HeadingTowards(float x, float z, float toX, float toZ) {
  const float heading = std::atan2(toX - x, toZ - z) * kDegrees;
  return heading < 0.0f ? heading + 360.0f : heading;
}

float HeadingDifference(float a, float b) {
  float difference = std::fmod(a - b, 360.0f);
  if (difference > 180.0f) difference -= 360.0f;
  if (difference <= -180.0f) difference += 360.0f;
  return difference;
}

Autopilot::Autopilot(std::vector<Waypoint> route, float startX, float startZ,
                     AutopilotSettings settings)
    : route_(std::move(route)), settings_(settings), startX_(startX), startZ_(startZ) {}

Controls Autopilot::Step(const PlayerView& view) {
  if (recovery_ != Recovery::None) return Recover(view);
  AdvancePastReached(view);
  WatchProgress(view);
  if (recovery_ != Recovery::None) return Recover(view);

  Controls controls;
  const float error = HeadingDifference(DesiredHeading(view), view.heading);
  if (error > settings_.deadBandDegrees) controls.right = true;
  if (error < -settings_.deadBandDegrees) controls.left = true;
  // In a sharp turn keep only a little way on: it turns nearly as fast and
  // does not stall.
  float limit = std::min(SpeedLimit(view), RejoinSpeed(view));
  if (std::fabs(error) > settings_.sharpTurnDegrees) limit = std::min(limit, settings_.turningSpeed);
  // Z adds 0.02 per frame: press it only while that stays within the limit.
  controls.accelerate = view.speed + kBrakePerFrame <= limit;
  if (jumpFrames_ > 0 && !view.airborne) {
    controls.jump = true;
    --jumpFrames_;
  } else {
    jumpFrames_ = 0;
  }
  return controls;
}

void Autopilot::AdvancePastReached(const PlayerView& view) {
  while (!Finished()) {
    const Waypoint& target = route_[next_];
    const float legX = target.x - LegStartX();
    const float legZ = target.z - LegStartZ();
    const float toX = target.x - view.x;
    const float toZ = target.z - view.z;
    const float distance = std::hypot(toX, toZ);
    // Start the turn where the turning circle at corner speed leaves the leg.
    // A jump and a knife are met where they are, not cut short.
    const float lead = target.jump || target.knife ? 0.0f : CornerLead(next_);
    const float reach = target.pickup ? kPickupReach : settings_.reachRadius;
    if (target.knife) JumpForKnife(view, distance);
    const bool reached = distance <= std::max(reach, lead);
    const bool passed = toX * legX + toZ * legZ < 0.0f;
    if (!reached && !passed) break;
    if (target.jump) jumpFrames_ = kJumpHoldFrames;
    Advance();
  }
}

// Takes off so that the ball has risen to the knife when it gets there.
void Autopilot::JumpForKnife(const PlayerView& view, float distance) {
  if (knifeJumpTaken_ || view.airborne || view.hopping) return;
  const int frames = FramesToRise(view.ballKind, kKnifeRise);
  if (frames == 0 || distance > static_cast<float>(view.speed) * static_cast<float>(frames)) return;
  jumpFrames_ = kJumpHoldFrames;
  knifeJumpTaken_ = true;
}

void Autopilot::Advance() {
  ++next_;
  knifeJumpTaken_ = false;
  bestDistance_ = 1e30f;
  framesWithoutProgress_ = 0;
  attempts_ = 0;
}

float Autopilot::LegStartX() const { return next_ == 0 ? startX_ : route_[next_ - 1].x; }
float Autopilot::LegStartZ() const { return next_ == 0 ? startZ_ : route_[next_ - 1].z; }

float Autopilot::CornerAngleDegrees(std::size_t index) const {
  if (index + 1 >= route_.size()) return 0.0f;
  const float fromX = index == 0 ? startX_ : route_[index - 1].x;
  const float fromZ = index == 0 ? startZ_ : route_[index - 1].z;
  const Waypoint& at = route_[index];
  const Waypoint& to = route_[index + 1];
  const float in = HeadingTowards(fromX, fromZ, at.x, at.z);
  const float out = HeadingTowards(at.x, at.z, to.x, to.z);
  return std::fabs(HeadingDifference(out, in));
}

// A corner is limited both by how far it may be cut and, where the route
// bends in many small steps, by the radius the steps trace.
float Autopilot::CornerSpeedAt(std::size_t index) const {
  const float angle = CornerAngleDegrees(index);
  float speed = CornerSpeed(angle, CornerCut(index));
  if (index + 1 < route_.size()) {
    if (angle > 0.0f) {
      const float fromX = index == 0 ? startX_ : route_[index - 1].x;
      const float fromZ = index == 0 ? startZ_ : route_[index - 1].z;
      const Waypoint& at = route_[index];
      const Waypoint& to = route_[index + 1];
      const float shorter =
          std::min(std::hypot(at.x - fromX, at.z - fromZ), std::hypot(to.x - at.x, to.z - at.z));
      speed = std::min(speed, SpeedForRadius(shorter / (angle / kDegrees)));
    }
  }
  return speed;
}

float Autopilot::CornerCut(std::size_t index) const {
  return route_[index].pickup ? kPickupCut : settings_.cornerCut;
}

float Autopilot::CornerLead(std::size_t index) const {
  const float fromX = index == 0 ? startX_ : route_[index - 1].x;
  const float fromZ = index == 0 ? startZ_ : route_[index - 1].z;
  const float legLength = std::hypot(route_[index].x - fromX, route_[index].z - fromZ);
  const float half = 0.5f * CornerAngleDegrees(index) / kDegrees;
  return std::min(TurnRadius(CornerSpeedAt(index)) * std::tan(half), 0.5f * legLength);
}

// While the heading still differs from the leg's, the turn back onto the
// line must fit between the ball and the line (plus the allowed cut).
float Autopilot::RejoinSpeed(const PlayerView& view) const {
  if (Finished()) return kNoLimit;
  const Waypoint& target = route_[next_];
  const float legX = target.x - LegStartX();
  const float legZ = target.z - LegStartZ();
  const float length = std::hypot(legX, legZ);
  if (length < 1e-3f) return kNoLimit;
  const float legHeading = HeadingTowards(0.0f, 0.0f, legX, legZ);
  const float turnLeft = std::fabs(HeadingDifference(legHeading, view.heading));
  if (turnLeft < kStraightEnough) return kNoLimit;
  const float crossTrack =
      std::fabs((view.x - LegStartX()) * legZ - (view.z - LegStartZ()) * legX) / length;
  // Turning through the angle left carries the ball r sin(angle) towards and past the line.
  const float reach = std::sin(std::min(turnLeft, 90.0f) / kDegrees);
  return SpeedForRadius((crossTrack + settings_.cornerCut) / reach);
}

// Slow enough for every corner within braking reach ahead.
float Autopilot::SpeedLimit(const PlayerView& view) const {
  if (Finished()) return kNoLimit;
  float limit = kNoLimit;
  float distance = std::hypot(route_[next_].x - view.x, route_[next_].z - view.z);
  for (std::size_t index = next_; index < route_.size() && distance < kBrakingLookahead;
       ++index) {
    limit = std::min(limit, BrakingSpeed(CornerSpeedAt(index), distance - CornerLead(index)));
    if (index + 1 < route_.size()) {
      distance += std::hypot(route_[index + 1].x - route_[index].x,
                             route_[index + 1].z - route_[index].z);
    }
  }
  return limit;
}

// Aims at a point a little ahead on the leg, so the ball settles onto the
// line between the waypoints (where the items lie) instead of only
// converging on the next waypoint.
float Autopilot::DesiredHeading(const PlayerView& view) const {
  if (!Finished()) {
    const Waypoint& target = route_[next_];
    const float legX = target.x - LegStartX();
    const float legZ = target.z - LegStartZ();
    const float length = std::hypot(legX, legZ);
    if (length < 1e-3f) return HeadingTowards(view.x, view.z, target.x, target.z);
    const float alongX = legX / length;
    const float alongZ = legZ / length;
    const float along = (view.x - LegStartX()) * alongX + (view.z - LegStartZ()) * alongZ;
    const float lookahead =
        settings_.lookahead + settings_.lookaheadPerSpeed * static_cast<float>(view.speed);
    const float aim = std::clamp(along + lookahead, 0.0f, length);
    return HeadingTowards(view.x, view.z, LegStartX() + alongX * aim, LegStartZ() + alongZ * aim);
  }
  if (route_.empty()) return view.heading;
  // Past the last waypoint: hold the direction of the last leg.
  const float fromX = route_.size() == 1 ? startX_ : route_[route_.size() - 2].x;
  const float fromZ = route_.size() == 1 ? startZ_ : route_[route_.size() - 2].z;
  return HeadingTowards(fromX, fromZ, route_.back().x, route_.back().z);
}

void Autopilot::WatchProgress(const PlayerView& view) {
  if (Finished() || view.hopping) return;
  const Waypoint& target = route_[next_];
  const float distance = std::hypot(target.x - view.x, target.z - view.z);
  if (distance < bestDistance_ - settings_.stuckProgress) {
    bestDistance_ = distance;
    framesWithoutProgress_ = 0;
    return;
  }
  if (++framesWithoutProgress_ < settings_.stuckFrames) return;
  // Stuck: first try to hop over, then back off and come again, then give
  // the waypoint up.
  framesWithoutProgress_ = 0;
  bestDistance_ = distance;
  ++recoveries_;
  ++attempts_;
  if (attempts_ == 1 && view.ballKind != BallKind::Heavy) {
    jumpFrames_ = kJumpHoldFrames;
  } else if (attempts_ <= 2) {
    recovery_ = Recovery::Braking;
    recoveryFrames_ = 0;
  } else {
    Advance();
  }
}

Controls Autopilot::Recover(const PlayerView& view) {
  Controls controls;
  if (recovery_ == Recovery::Braking) {
    const bool stopped = view.speed == 0.0 && !view.airborne;
    if (stopped || ++recoveryFrames_ >= kBrakeFramesMax) {
      controls.turnAbout = true;
      recovery_ = Recovery::Backing;
      recoveryFrames_ = kBackingFrames;
    }
    return controls;
  }
  controls.accelerate = true;
  if (--recoveryFrames_ <= 0) {
    recovery_ = Recovery::None;
    bestDistance_ = 1e30f;
    framesWithoutProgress_ = 0;
  }
  return controls;
}

}  // namespace bot
