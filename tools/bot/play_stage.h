#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "flow/step_time.h"
#include "records/replay.h"
#include "tools/bot/autopilot.h"
#include "tools/bot/bot_rig.h"
#include "tools/bot/route_source.h"

namespace bot {

struct PlayOptions {
  // Frames of play before a run without a goal is given up: 3 minutes.
  int playFrameBudget = 180 * 1000 / kStepMs;
  // Frames any one screen (title, fades, select, intro, panel) may take.
  int screenFrameBudget = 3000;
  AutopilotSettings autopilot;
  // Called after every play frame with the keys that were held, for tracing a route.
  std::function<void(const Game&, const Controls&)> onPlayFrame;
};

struct RunReport {
  int stage = 0;  // as the player counts it, 1..3
  bool goal = false;           // reached the goal box and the run was scored
  bool backAtSelect = false;   // went on through the result panel to stage select
  std::int32_t seconds = 0;    // race clock
  std::int32_t hundredths = 0;
  std::int32_t score = 0;      // the run's score; 0 without a goal
  std::int32_t miniBalls = 0;
  std::int32_t pins = 0;
  std::int32_t knives = 0;
  std::int32_t wallsBroken = 0;
  // Pick-ups the stage held when the ride began.
  std::int32_t miniBallsPlaced = 0;
  std::int32_t pinsPlaced = 0;
  std::int32_t knivesPlaced = 0;
  int playFrames = 0;          // frames from the first Playing frame to the goal
  int recoveries = 0;          // times the autopilot found itself stuck
  std::size_t nextWaypoint = 0;  // route index the autopilot was heading for at the end
  float endX = 0.0f;           // where the ball was when the ride ended
  float endZ = 0.0f;
};

// Plays one stage (1..3) from wherever the screens stand (title or stage
// select): chooses the stage, rides the route, goes through the goal and
// the result panel back to stage select.
RunReport PlayStage(BotRig& rig, int stage, const std::vector<Waypoint>& route,
                    const PlayOptions& options = {});

// Plays a replay from wherever the screens stand, as the game's watch does,
// and reports what the run gave.
RunReport ReplayRun(BotRig& rig, const Replay& replay, const PlayOptions& options = {});

// "stage=N goal=0|1 time=SS.HH score=S mini=A/P pins=B/Q knives=C/R walls=D",
// each count of pick-ups taken over the number placed.
std::string FormatReport(const RunReport& report);

// The goal reached with every placed pick-up counted.
bool TookEverything(const RunReport& report);

}  // namespace bot
