#pragma once
#include <cstdint>

#include "player/input_record.h"
#include "player/physics_world.h"
#include "player/player.h"
#include "player/player_pose.h"
#include "records/replay.h"
#include "stage/items.h"
#include "stage/walls.h"

// The record run ridden alongside the player: its own performer, ball stands
// and walls, stepped from the replay's records by the same control and
// physics. It takes nothing, breaks nothing of the run, makes no sound.
struct GhostRider {
  bool shown = true;    // G shows and hides it; the one place this setting lives
  bool riding = false;  // this run has a record run to ride
  std::int32_t frame = 0;  // updates ridden
  std::uint8_t previousHeld = 0;
  Player player;  // no meshes of its own: it is drawn with the player's
  PlayerExtras extras;
  ItemSet items;
  WallSet walls;
  PlayerPose pose;
};

// Puts the ghost on the stage's start as the replay's run began, with the
// stands and walls as they stand now, before the first update.
void StartGhost(GhostRider& ghost, const Replay& replay, const ItemSet& items, const WallSet& walls);
// One update of the record run; a ghost past its last record stays where it stopped.
void StepGhost(GhostRider& ghost, const Replay& replay, BallWorld world);
// The input record of frame `frame` of a replay, its presses taken against the one before.
InputRecord ReplayInput(const Replay& replay, std::int32_t frame, std::uint8_t previousHeld);
