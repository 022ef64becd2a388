/*
 * Describes the selected stage to the ball physics as pointers into the game plus a few flags. The
 * race phase is read at the call, so a fresh world is built for each step.
 */
#include "flow/run_world.h"

#include "player/player_physics.h"

BallWorld RunWorld(Game& game) {
  BallWorld world;
  world.collision = &game.meshes.stageCollisionMesh[game.scenery.selectedStage];
  world.wallMesh = &game.meshes.wallMesh;
  world.walls = &game.walls;
  world.items = &game.items;
  world.stage = game.scenery.selectedStage;
  world.takesPickups = true;
  // Only a running race counts what is taken.
  world.countsPickups = game.clock.racePhase == RacePhase::Running;
  return world;
}

void UpdatePlayerPhysics(Game& game) {
  StepBallPhysics(game.player, game.playerExtras, RunWorld(game));
}
