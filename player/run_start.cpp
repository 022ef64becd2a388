/*
 * Copies the state a run starts with between the live performer and a RunStart, one function for
 * each direction. Both must name the same fields, or a captured start would not come back whole.
 */
#include "player/run_start.h"

RunStart CaptureRunStart(const Player& player, const PlayerExtras& extras) {
  RunStart start;
  start.headingMatrix = player.headingMatrix;
  start.idleSway = player.idleSway;
  start.verticalSpeed = player.verticalSpeed;
  start.spinAngle = player.spinAngle;
  start.groundDistance = player.groundDistance;
  start.idleSwayBack = player.idleSwayBack;
  start.airborne = player.airborne;
  start.rebounding = player.rebounding;
  start.uTurnLatch = extras.uTurnLatch;
  start.jumpInProgress = extras.jumpInProgress;
  return start;
}

// Leaves position, ball kind and speed alone; PlaceOnStageStart sets those itself before it calls
// this.
void ApplyRunStart(const RunStart& start, Player& player, PlayerExtras& extras) {
  player.headingMatrix = start.headingMatrix;
  player.idleSway = start.idleSway;
  player.verticalSpeed = start.verticalSpeed;
  player.spinAngle = start.spinAngle;
  player.groundDistance = start.groundDistance;
  player.idleSwayBack = start.idleSwayBack;
  player.airborne = start.airborne;
  player.rebounding = start.rebounding;
  extras.uTurnLatch = start.uTurnLatch;
  extras.jumpInProgress = start.jumpInProgress;
}
