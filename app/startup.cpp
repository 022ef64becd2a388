/*
 * Brings the game to its title state and later frees what was loaded. Starting first sets the
 * hooks, the light and the state, then runs a fixed list of loading steps, asking before each one
 * whether the program should end. A start that is cut short leaves its objects in place, so the
 * shutdown has to follow in that case too.
 */
#include "app/startup.h"

#include "app/apply_settings.h"
#include "app/settings_file.h"

#include "assets/panel_textures.h"
#include "assets/texture_loading.h"
#include "audio/sound_loading.h"
#include "flow/game_assets.h"

namespace {

// The one light of the whole run: a dim grey from straight above.
DirectionalLight SceneLight() {
  DirectionalLight light;
  light.diffuse = ColorValue{0.3f, 0.3f, 0.3f, 0.0f};
  light.direction = Vec3{0.0f, -1.0f, 0.0f};
  return light;
}

}  // namespace

bool StartGame(Game& game, FilesAhead* ahead, SystemPlatform* endSource) {
  SystemPlatform& ends = endSource != nullptr ? *endSource : game.System();
  game.filesAhead = ahead;
  game.keepSetting = StoreSetting;
  game.settingsHooks.applyVolumes = ApplyVolumes;
  game.settingsHooks.applyControls = ApplyKeyBindings;
  game.settingsHooks.storeChanged = StoreChangedSettings;
  game.Graphics().SetLight(SceneLight());
  game.flow.gameState = GameState::Title;
  // Each step reads files and may take a while: an end request between them
  // stops here, leaving what is loaded for ShutdownGame to free.
  using Step = void (*)(Game&);
  const Step steps[] = {
      [](Game& g) { LoadStartupAssets(g); },
      [](Game& g) { LoadSceneAssets(g, GameState::Title); },
      [](Game& g) {
        LoadSounds(g.Audio(), g.sounds);
        ApplyVolumes(g);
        ApplyKeyBindings(g);
        // Read once the sounds are loaded and the volumes applied; ShutdownGame sets the device
        // back to these two values.
        g.sounds.savedVolume = g.Audio().GetPrimaryVolume();
        g.sounds.savedPan = g.Audio().GetPrimaryPan();
      },
      [](Game& g) {
        LoadRecords(g.scores, g.recordsLocation);
        LoadBestSegments(g.splits.best, g.recordsLocation);
      },
      [](Game& g) { LoadPanelTextures(g.Graphics(), g.panelTextures, g.filesAhead); },
  };
  bool started = true;
  for (const Step step : steps) {
    // Asked before a step and not during it, so a request that arrives inside a step takes effect
    // when that step returns.
    if (ends.EndRequested()) {
      started = false;
      break;
    }
    step(game);
  }
  // Cleared on both ways out, so that later loading does not go through a pointer handed over only
  // for the start.
  game.filesAhead = nullptr;
  // The second question catches a request made during the last step, after which the loop asks no
  // more.
  return started && !ends.EndRequested();
}

void ShutdownGame(Game& game) {
  FreeStartupMeshes(game);
  FreeScreenTextures(game.Graphics(), game.screenTextures);
  FreeWorldTextures(game.Graphics(), game.worldTextures);
  FreePanelTextures(game.Graphics(), game.panelTextures);
  FreeSceneMeshes(game);
  // The primary volume and pan are put back before the sounds are released.
  game.Audio().SetPrimaryVolume(game.sounds.savedVolume);
  game.Audio().SetPrimaryPan(game.sounds.savedPan);
  ReleaseSounds(game.Audio(), game.sounds);
}
