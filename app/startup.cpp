#include "app/startup.h"

#include "assets/asset_loading.h"
#include "assets/mesh_model.h"
#include "assets/texture_loading.h"
#include "audio/sound_loading.h"
#include "records/score_file.h"

namespace {

// The one light of the whole run: a dim grey from straight above.
DirectionalLight SceneLight() {
  DirectionalLight light;
  light.diffuse = ColorValue{0.3f, 0.3f, 0.3f, 0.0f};
  light.direction = Vec3{0.0f, -1.0f, 0.0f};
  return light;
}

// The meshes of the start-up loading go before the textures; the stage sets
// loaded later go after them.
void FreeBackdropAndPlayerMeshes(Game& game) {
  GraphicsDevice& device = game.Graphics();
  MeshSet& meshes = game.meshes;
  FreeMeshModel(device, meshes.houseMesh);
  FreeMeshModel(device, meshes.skyMesh);
  FreeMeshModel(device, meshes.sky2Mesh);
  FreeMeshModel(device, meshes.sky3Mesh);
  for (MeshModel& model : game.player.charaMesh) FreeMeshModel(device, model);
  for (MeshModel& model : game.player.featherMesh) FreeMeshModel(device, model);
  for (MeshModel& model : game.player.ballMesh) FreeMeshModel(device, model);
}

}  // namespace

void StartGame(Game& game) {
  game.Graphics().SetLight(SceneLight());
  game.flow.gameState = Title;
  LoadStartupAssets(game);
  LoadSceneAssets(game, Title);
  LoadSounds(game);
  game.sounds.savedVolume = game.Audio().GetPrimaryVolume();
  game.sounds.savedPan = game.Audio().GetPrimaryPan();
  LoadScoreFile(game.scores, kScoreFilePath);
}

void ShutdownGame(Game& game) {
  FreeBackdropAndPlayerMeshes(game);
  FreeScreenTextures(game);
  FreeWorldTextures(game);
  FreeSceneMeshes(game);  // the rest; the meshes freed above are empty by now
  game.Audio().SetPrimaryVolume(game.sounds.savedVolume);
  game.Audio().SetPrimaryPan(game.sounds.savedPan);
  ReleaseSounds(game);
}
