#pragma once
#include <string>
#include <vector>

#include "platform/files_ahead.h"
#include "platform/graphics_device.h"
#include "player/player.h"

// The performer's meshes, drawn ones; a file that fails leaves its model empty.
void LoadPlayerMeshes(GraphicsDevice& device, Player& player, FilesAhead* ahead);
// The files LoadPlayerMeshes reads, in its order.
void ListPlayerMeshFiles(std::vector<std::string>& files);
Vec3 StageStartPoint(int stage);
// Where the performer rocks on the title screen: (0, 1.5, 0).
void PlacePlayerOnTitle(Player& player);
// On the stage's start, facing along the course with nothing of an earlier run.
void PlaceOnStageStart(Player& player, PlayerExtras& extras, int stage);
