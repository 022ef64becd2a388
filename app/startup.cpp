#include "app/startup.h"

#include "app/apply_settings.h"

#include "assets/asset_loading.h"
#include "assets/panel_textures.h"
#include "assets/texture_loading.h"
#include "audio/sound_loading.h"

namespace {

// The one light of the whole run: a dim grey from straight above.
DirectionalLight SceneLight() {
  DirectionalLight light;
  light.diffuse = ColorValue{0.3f, 0.3f, 0.3f, 0.0f};
  light.direction = Vec3{0.0f, -1.0f, 0.0f};
  return light;
}

}  // namespace

void StartGame(Game& game, FilesAhead* ahead) {
  game.filesAhead = ahead;
  game.Graphics().SetLight(SceneLight());
  game.flow.gameState = GameState::Title;
  LoadStartupAssets(game);
  LoadSceneAssets(game, GameState::Title);
  LoadSounds(game);
  ApplyVolumes(game);
  ApplyKeyBindings(game);
  game.sounds.savedVolume = game.Audio().GetPrimaryVolume();
  game.sounds.savedPan = game.Audio().GetPrimaryPan();
  LoadRecords(game.scores, game.recordsLocation);
  LoadPanelTextures(game);
  game.filesAhead = nullptr;
}

void ShutdownGame(Game& game) {
  FreeStartupMeshes(game);
  FreeScreenTextures(game);
  FreeWorldTextures(game);
  FreePanelTextures(game);
  FreeSceneMeshes(game);
  game.Audio().SetPrimaryVolume(game.sounds.savedVolume);
  game.Audio().SetPrimaryPan(game.sounds.savedPan);
  ReleaseSounds(game);
}
