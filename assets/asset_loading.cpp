/*
 * Fills the game's mesh set from fixed file names and empties it again. Loading comes in groups:
 * the start-up group once, then one group per scene, each added to what is already there. Freeing
 * is split in two, start-up and player meshes on one side and scene meshes on the other, so a mesh
 * added to a loader must also be added to the matching free function.
 */
#include "assets/asset_loading.h"

#include <string>

#include "assets/texture_loading.h"
#include "player/player_setup.h"
#include "stage/placement_files.h"

namespace {

// The model should be empty on entry, because LoadMeshModel overwrites the mesh id without
// releasing an old one. A file that cannot be loaded is not reported back.
void LoadNamed(Game& game, const char* name, MeshModel& model, MeshUse use = MeshUse::Drawn) {
  const std::string path = std::string("data/x_file/") + name;
  LoadMeshModel(game.Graphics(), path.c_str(), model, use);
}

// File names count stages from 1 and the arrays from 0, so stage2.x goes into slot 1. Only the
// wall meshes ask for RayCast; IntersectMeshModel reports a miss for the others.
void LoadTitleScene(Game& game) {
  MeshSet& meshes = game.meshes;
  LoadNamed(game, "stage1.x", meshes.stageMesh[0]);
  LoadNamed(game, "stage2.x", meshes.stageMesh[1]);
  LoadNamed(game, "stage3.x", meshes.stageMesh[2]);
  LoadNamed(game, "stage1_no_uv.x", meshes.stageNoUvMesh[0]);
  LoadNamed(game, "stage2_no_uv.x", meshes.stageNoUvMesh[1]);
  LoadNamed(game, "stage3_no_uv.x", meshes.stageNoUvMesh[2]);
  LoadNamed(game, "s_wall.x", meshes.stageCollisionMesh[0], MeshUse::RayCast);
  LoadNamed(game, "s_wall2.x", meshes.stageCollisionMesh[1], MeshUse::RayCast);
  LoadNamed(game, "s_wall3.x", meshes.stageCollisionMesh[2], MeshUse::RayCast);
}

// The breakable wall is ray cast, once per wall in the wall's own frame.
void LoadStageSelectScene(Game& game) {
  MeshSet& meshes = game.meshes;
  LoadNamed(game, "select_stage1.x", meshes.selectStageMesh[0]);
  LoadNamed(game, "select_stage2.x", meshes.selectStageMesh[1]);
  LoadNamed(game, "select_stage3.x", meshes.selectStageMesh[2]);
  LoadNamed(game, "select_stage1_no_uv.x", meshes.selectStageNoUvMesh[0]);
  LoadNamed(game, "select_stage2_no_uv.x", meshes.selectStageNoUvMesh[1]);
  LoadNamed(game, "select_stage3_no_uv.x", meshes.selectStageNoUvMesh[2]);
  LoadNamed(game, "wall.x", meshes.wallMesh, MeshUse::RayCast);
  // The order of the names fixes which piece sits at which index of wallPieceMesh.
  const char* const pieces[6] = {"wall_a.x", "wall_b.x", "wall_c.x",
                                 "wall_d.x", "wall_e.x", "wall_f.x"};
  for (int i = 0; i < 6; ++i) LoadNamed(game, pieces[i], meshes.wallPieceMesh[i]);
  LoadNamed(game, "miniball.x", meshes.miniBallMesh);
  LoadNamed(game, "pin.x", meshes.pinMesh);
  LoadNamed(game, "knife.x", meshes.knifeMesh);
  LoadNamed(game, "item_ef_d_.x", meshes.itemEffectMesh);
}

}  // namespace

void LoadStartupAssets(Game& game) {
  LoadNamed(game, "house.x", game.meshes.houseMesh);
  LoadNamed(game, "sky.x", game.meshes.skyMesh);
  LoadNamed(game, "sky2.x", game.meshes.sky2Mesh);
  LoadNamed(game, "sky3.x", game.meshes.sky3Mesh);
  PreparePlayer(game);
  ClearItems(game.items);
  LoadScreenTextures(game);
  LoadWorldTextures(game);
  game.flow.fadeInDone = 1;
}

// Frees nothing, so the title meshes stay loaded when the stage select ones are added. Calling it
// twice for one state without FreeSceneMeshes between would overwrite mesh ids still in use.
void LoadSceneAssets(Game& game, GameState state) {
  if (state == GameState::Title) LoadTitleScene(game);
  if (state == GameState::StageSelect) LoadStageSelectScene(game);
}

// Also frees the player's models, which FreeSceneMeshes does not touch.
void FreeStartupMeshes(Game& game) {
  GraphicsDevice& device = game.Graphics();
  MeshSet& meshes = game.meshes;
  Player& player = game.player;
  FreeMeshModel(device, meshes.houseMesh);
  FreeMeshModel(device, meshes.skyMesh);
  FreeMeshModel(device, meshes.sky2Mesh);
  FreeMeshModel(device, meshes.sky3Mesh);
  for (MeshModel& model : player.charaMesh) FreeMeshModel(device, model);
  for (MeshModel& model : player.featherMesh) FreeMeshModel(device, model);
  for (MeshModel& model : player.ballMesh) FreeMeshModel(device, model);
}

// Covers both scene groups whichever were loaded, since FreeMeshModel returns at once on an empty
// model.
void FreeSceneMeshes(Game& game) {
  GraphicsDevice& device = game.Graphics();
  MeshSet& meshes = game.meshes;
  for (int stage = 0; stage < 3; ++stage) {
    FreeMeshModel(device, meshes.stageMesh[stage]);
    FreeMeshModel(device, meshes.stageNoUvMesh[stage]);
    FreeMeshModel(device, meshes.selectStageMesh[stage]);
    FreeMeshModel(device, meshes.selectStageNoUvMesh[stage]);
  }
  for (MeshModel& model : meshes.stageCollisionMesh) FreeMeshModel(device, model);
  FreeMeshModel(device, meshes.wallMesh);
  for (MeshModel& model : meshes.wallPieceMesh) FreeMeshModel(device, model);
  FreeMeshModel(device, meshes.miniBallMesh);
  FreeMeshModel(device, meshes.pinMesh);
  FreeMeshModel(device, meshes.knifeMesh);
  FreeMeshModel(device, meshes.itemEffectMesh);
}
