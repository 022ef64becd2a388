#pragma once
#include "game/game.h"

// Moves the performer's animation on by one step (squash, limbs, wings) and
// works out where every part is drawn; also sets the heading matrix that
// control moves along in the next update.
void StepPlayerPose(Game& game);
// The same for any performer's records.
void StepPose(Player& player, PlayerExtras& extras, PlayerPose& pose);
// Records this step's placement for the trailing camera and the billboards.
void PushPlayerHistory(Game& game);
void DrawPlayer(const Game& game);
// Draws a performer on its ball with the player's meshes; opacity below 1
// fades every material.
void DrawPerformer(GraphicsDevice& device, const Player& meshes, BallKind kind,
                   const PlayerPose& pose, float opacity);
