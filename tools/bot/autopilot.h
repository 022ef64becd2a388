#pragma once
#include <cstddef>
#include <vector>

#include "player/player.h"
#include "tools/bot/route_source.h"

namespace bot {

// What a player sees of the ball: enough to steer, nothing of the world.
struct PlayerView {
  float x = 0.0f;
  float z = 0.0f;
  float heading = 0.0f;  // degrees, 0 = +z, growing to the right
  double speed = 0.0;
  BallKind ballKind = BallKind::Normal;
  bool airborne = false;
  bool hopping = false;
};
PlayerView ViewOf(const Player& player);

// Keys to hold for the next frame.
struct Controls {
  bool left = false;
  bool right = false;
  bool accelerate = false;  // Z
  bool jump = false;        // Space
  bool turnAbout = false;   // Down
};

struct AutopilotSettings {
  float reachRadius = 4.0f;        // a waypoint this close counts as reached
  float deadBandDegrees = 1.5f;    // heading errors within it steer neither way
  float sharpTurnDegrees = 50.0f;  // beyond it the speed is held down to turningSpeed
  float turningSpeed = 0.3f;
  float lookahead = 12.0f;         // how far ahead on the leg it aims, at rest
  float lookaheadPerSpeed = 8.0f;  // and how much further per unit of speed
  float cornerCut = 4.0f;          // how far a corner may be cut
  int stuckFrames = 120;           // no progress for this long: recover
  float stuckProgress = 1.0f;      // what counts as progress, in world units
};

// Follows a route of waypoints by steering, throttling and jumping.
class Autopilot {
 public:
  Autopilot(std::vector<Waypoint> route, float startX, float startZ,
            AutopilotSettings settings = {});

  Controls Step(const PlayerView& view);

  std::size_t NextWaypoint() const { return next_; }
  bool Finished() const { return next_ >= route_.size(); }
  int Recoveries() const { return recoveries_; }

 private:
  enum class Recovery { None, Braking, Backing };

  void AdvancePastReached(const PlayerView& view);
  void Advance();
  float LegStartX() const;
  float LegStartZ() const;
  float CornerAngleDegrees(std::size_t index) const;
  float CornerSpeedAt(std::size_t index) const;
  float CornerLead(std::size_t index) const;
  float CornerCut(std::size_t index) const;
  void JumpForKnife(const PlayerView& view, float distance);
  float RejoinSpeed(const PlayerView& view) const;
  float SpeedLimit(const PlayerView& view) const;
  float DesiredHeading(const PlayerView& view) const;
  void WatchProgress(const PlayerView& view);
  Controls Recover(const PlayerView& view);

  std::vector<Waypoint> route_;
  AutopilotSettings settings_;
  float startX_;
  float startZ_;
  std::size_t next_ = 0;
  int jumpFrames_ = 0;  // frames left to hold Space
  bool knifeJumpTaken_ = false;  // the jump for the knife ahead has been made
  // Stuck detection, per waypoint.
  float bestDistance_ = 1e30f;
  int framesWithoutProgress_ = 0;
  int attempts_ = 0;
  Recovery recovery_ = Recovery::None;
  int recoveryFrames_ = 0;
  int recoveries_ = 0;
};

// Frames from taking off until the ball has risen `rise`, with the jump
// impulse of this ball kind; 0 for a ball that cannot jump.
int FramesToRise(BallKind ballKind, float rise);

// Heading from (x, z) towards (toX, toZ), degrees in [0, 360).
float HeadingTowards(float x, float z, float toX, float toZ);
// a - b folded into (-180, 180].
float HeadingDifference(float a, float b);

}  // namespace bot
