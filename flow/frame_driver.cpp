#include "flow/frame_driver.h"

#include "audio/sound_director.h"
#include "flow/camera.h"
#include "flow/race_clock.h"
#include "flow/screen_layer.h"
#include "player/player_control.h"
#include "player/player_physics.h"
#include "player/player_render.h"
#include "player/player_setup.h"
#include "stage/item_draw.h"
#include "stage/placement_files.h"
#include "stage/scenery.h"
#include "stage/signs.h"
#include "stage/wall_draw.h"

namespace {
constexpr std::uint32_t kFrameMs = 16;
constexpr std::uint32_t kWhite = 0xffffffffu;
constexpr std::uint32_t kBlue = 0xff0000ffu;
constexpr std::uint32_t kIntroTrailTint = 0x32ffffffu;

bool IsZero(const Matrix& matrix) {
  for (const auto& row : matrix.m) {
    for (const float value : row) {
      if (value != 0.0f) return false;
    }
  }
  return true;
}

// Until five play frames have been drawn the history has nothing to trail;
// start it at the start placement so the following camera has a real matrix.
void SeedEmptyHistory(Game& game) {
  PlayerExtras& extras = game.playerExtras;
  for (const Matrix& placement : extras.placementHistory) {
    if (!IsZero(placement)) return;
  }
  const Matrix start = MatrixTranslation(game.player.position);
  for (Matrix& placement : extras.placementHistory) placement = start;
  for (Matrix& heading : extras.headingHistory) {
    if (IsZero(heading)) heading = MatrixIdentity();
  }
}

void StartStageIntro(Game& game) {
  const int stage = game.scenery.selectedStage;
  game.flow.gameState = StageIntro;
  game.flow.fadeInDone = 0;
  PreparePlayer(game);
  SeedEmptyHistory(game);
  ReadItemFile(game, stage);
  ReadAudienceFile(game, stage);
}

void UpdateByState(Game& game, bool freshEnter) {
  switch (game.flow.gameState) {
    case Title:
    case TitleFadeOut:
      PlacePlayerOnTitle(game);
      UpdatePlayerControl(game);
      break;
    case StageSelect:
      if (freshEnter && game.flow.fadeInDone != 0 && game.scenery.selectSlide == 0) {
        StartStageIntro(game);
      }
      break;
    case Playing:
    case Goal:
    case Result:
      UpdatePlayerControl(game);
      UpdatePlayerPhysics(game);
      UpdateRaceClock(game, game.scenery.selectedStage);
      break;
    default: break;
  }
}

void AdvanceTallyOnEnter(Game& game) {
  if (game.screen.tallyPhase >= 6) {
    game.flow.gameState = Result;
  } else {
    game.screen.tallyPhase = 5;
  }
}

void DrawPlayScene(Game& game) {
  DrawBackdrop(game);
  DrawStageScenery(game);
  DrawSignsAndShadows(game);
  DrawAudience(game);
  if (game.scenery.selectedStage == 0) {
    for (int wall = 0; wall < kWallCount; ++wall) {
      if (game.walls.walls[wall].broken != 0) {
        DrawBrokenWall(game, wall);
      } else {
        DrawIntactWall(game, wall);
      }
    }
  }
  DrawItems(game);
  DrawPlayer(game);
  PushPlayerHistory(game);
}

// The intro is drawn off screen and laid faintly over what the back buffer
// still holds, which leaves the trail of the earlier frames.
void RenderStageIntroPass(Game& game) {
  GraphicsDevice& graphics = game.Graphics();
  graphics.SetRenderTarget(RenderTarget::Scene);
  graphics.SetViewport(Viewport{0, 0, kBackBufferWidth, kBackBufferHeight, 0.0f, 1.0f});
  graphics.Clear(true, true, kBlue, 1.0f);
  RenderState(game);
  graphics.SetRenderTarget(RenderTarget::BackBuffer);
  graphics.SpriteBegin();
  graphics.SpriteSetTransform(MatrixTranslation(320.0f, 240.0f, 0.0f));
  graphics.SpriteDraw(graphics.SceneTexture(), TexelRect{0, 0, 640, 480},
                      Vec3{320.0f, 240.0f, 0.0f}, kIntroTrailTint);
  graphics.SpriteEnd();
}
}  // namespace

void UpdateState(Game& game) {
  SoundDirector(game);
  const bool enterDown = game.KeyDown(Key::Enter);
  const bool freshEnter = enterDown && game.flow.enterWasDown == 0;
  UpdateByState(game, freshEnter);
  if (game.flow.gameState == Goal && freshEnter) AdvanceTallyOnEnter(game);
  game.flow.enterWasDown = enterDown ? 1 : 0;
}

void RenderState(Game& game) {
  switch (game.flow.gameState) {
    case Title:
    case TitleFadeOut:
      DrawBackdrop(game);
      DrawPlayer(game);
      break;
    case StageSelect:
    case StageIntro:
      DrawBackdrop(game);
      DrawStageScenery(game);
      break;
    default: DrawPlayScene(game); break;
  }
  DrawScreenLayer(game);
}

std::uint32_t TimeUntilNextFrame(Game& game) {
  const std::uint32_t sinceLast = game.System().TimeMs() - game.flow.lastFrameTime;
  return sinceLast >= kFrameMs ? 0u : kFrameMs - sinceLast;
}

void FrameDriver(Game& game) {
  const std::uint32_t now = game.System().TimeMs();
  if (now - game.flow.lastFrameTime < kFrameMs) return;
  game.flow.lastFrameTime = now;
  if (!game.flow.windowInactive) UpdateState(game);

  GraphicsDevice& graphics = game.Graphics();
  graphics.BeginScene();
  // The intro keeps the back buffer's colour: its trail is built on it.
  graphics.Clear(game.flow.gameState != StageIntro, true, kWhite, 1.0f);
  const CameraMatrices camera = StepCamera(game);
  graphics.SetTransform(TransformKind::View, camera.view);
  graphics.SetTransform(TransformKind::Projection, camera.projection);
  if (game.flow.gameState == StageIntro) {
    RenderStageIntroPass(game);
  } else {
    RenderState(game);
  }
  graphics.EndScene();
  if (!graphics.Present()) graphics.Reset();
}
