#pragma once
#include <vector>

namespace bot {

// One point of a bot's route over a stage, in world units on the ground plane.
struct Waypoint {
  float x = 0.0f;
  float z = 0.0f;
  bool jump = false;          // press Space on reaching it
  bool slow = false;          // ride the leg towards it at the slow speed
  float targetSpeed = 0.0f;   // above 0: the speed limit on the leg towards it
};

// The route for a stage as the player counts it (1..3). False when there is none.
bool RouteForStage(int stage, std::vector<Waypoint>& out);

}  // namespace bot
