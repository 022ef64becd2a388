#pragma once
#include <vector>

namespace bot {

// One point of a bot's route over a stage, in world units on the ground plane.
struct Waypoint {
  float x = 0.0f;
  float z = 0.0f;
  bool jump = false;          // press Space on reaching it
  bool pickup = false;        // ride through it, not just near it
  bool knife = false;         // a pick-up hanging high: jump so as to meet it in the air
};

// The route for a stage as the player counts it (1..3). False when there is none.
bool RouteForStage(int stage, std::vector<Waypoint>& out);

// A route through every pick-up of the stage (1..3) and on to the goal: the
// centre line, with each mini ball, pin and knife visited in the order the
// course passes them. On a fork it rides the other branch first and back.
bool AllPickupsRouteForStage(int stage, std::vector<Waypoint>& out);

}  // namespace bot
