/*
 * Rides a stored run by feeding its button bits through the player's own control and physics.
 * StartGhost comes first: it resets the rider and copies the stands and walls. Each StepGhost then
 * turns one stored frame into an input record and advances the ghost by one update.
 */
#include "player/ghost.h"

#include "player/player_control.h"
#include "player/player_physics.h"
#include "player/player_setup.h"
#include "player/run_start.h"

void StartGhost(GhostRider& ghost, const Replay& replay, const ItemSet& items, const WallSet& walls) {
  ghost.riding = true;
  ghost.frame = 0;
  ghost.previousHeld = 0;
  ghost.player = Player{};
  ghost.extras = PlayerExtras{};
  const Vec3 start = StageStartPoint(replay.stage);
  ghost.player.position = start;
  ghost.player.riderPosition = start;
  ApplyRunStart(replay.start, ghost.player, ghost.extras);
  ghost.items = items;
  ghost.walls = walls;
  ghost.pose = PlayerPose{};
}

InputRecord ReplayInput(const Replay& replay, std::int32_t frame, std::uint8_t previousHeld) {
  InputRecord input;
  if (frame < 0 || frame >= replay.frameCount) return input;
  input.held = replay.held[frame];
  // Bits down now but not before: held 0110 after 0010 gives pressed 0100.
  input.pressed = static_cast<std::uint16_t>(input.held & ~previousHeld);
  return input;
}

void StepGhost(GhostRider& ghost, const Replay& replay, BallWorld world) {
  if (!ghost.riding || ghost.frame >= replay.frameCount) return;
  const InputRecord input = ReplayInput(replay, ghost.frame, ghost.previousHeld);
  ghost.previousHeld = replay.held[ghost.frame];
  ++ghost.frame;
  // world is a by-value parameter, so these changes leave the caller's copy alone.
  world.walls = &ghost.walls;
  world.items = &ghost.items;
  world.takesPickups = false;
  world.countsPickups = false;
  UpdatePlayerControl(ghost.player, ghost.extras, input, ControlScope::Ride);
  StepBallPhysics(ghost.player, ghost.extras, world);
}
