/*
 * Draws the sky and the stage models that suit the current game state. Both entry points branch on
 * flow.gameState: the title has a house, the select states a row of three turning models, and
 * play, goal and result the chosen stage. The select row also advances here, one step a drawn
 * frame. The selectedStage that a slide changes later picks the sky and the meshes of play.
 */
#include "stage/scenery.h"

namespace {

constexpr float kSelectModelScale = 7.0f;
constexpr float kSelectRowHeight = 15.0f;
// Has to stay a multiple of kSlideStep, because a slide ends when the scroll lands exactly on a
// multiple of this spacing. At 2 units a frame, 150 units take 75 frames.
constexpr std::int32_t kSelectSpacing = 150;  // world units between the models
constexpr std::int32_t kSlideStep = 2;
constexpr std::int32_t kSlideNext = 5;
constexpr std::int32_t kSlidePrevious = 4;
constexpr std::int32_t kLastStage = 2;

bool InPlay(GameState state) { return state == Playing || state == Goal || state == Result; }

bool OnSelectScreen(GameState state) { return state == StageSelect || state == StageIntro; }

void DrawSelectRow(Game& game) {
  GraphicsDevice& device = game.Graphics();
  const SceneryState& scenery = game.scenery;
  const Matrix scale = MatrixScaling(kSelectModelScale, kSelectModelScale, kSelectModelScale);
  const Matrix spin = MatrixRotationY(scenery.selectSpin * kDegreesToRadians);
  for (int k = 0; k < 3; ++k) {
    const float x = static_cast<float>(kSelectSpacing * k - scenery.selectScroll);
    // The spin comes before the move, so a model turns on its own axis instead of circling the
    // origin. With a scroll of 150 the three stand at x = -150, 0 and 150, which centres stage 1.
    device.SetTransform(TransformKind::World,
                        scale * spin * MatrixTranslation(x, kSelectRowHeight, 0.0f));
    DrawMeshModel(device, game.meshes.selectStageMesh[k]);
    DrawMeshModel(device, game.meshes.selectStageNoUvMesh[k]);
  }
}

// Left and Right move the row one stage; a slide runs to its end once started.
void StepSelectSlide(Game& game) {
  SceneryState& scenery = game.scenery;
  if (scenery.selectSlide == 0) {
    // Right is tested first: with both keys held the row goes right until the last stage, where
    // Left applies.
    if (scenery.selectedStage != kLastStage && game.KeyDown(Key::Right)) {
      scenery.selectSlide = kSlideNext;
    } else if (scenery.selectedStage != 0 && game.KeyDown(Key::Left)) {
      scenery.selectSlide = kSlidePrevious;
    }
  }
  if (scenery.selectSlide == kSlideNext && scenery.selectedStage != kLastStage) {
    scenery.selectScroll += kSlideStep;
  } else if (scenery.selectSlide == kSlidePrevious && scenery.selectedStage != 0) {
    scenery.selectScroll -= kSlideStep;
  }
  const bool sliding = scenery.selectSlide == kSlideNext || scenery.selectSlide == kSlidePrevious;
  // The scroll has already moved this frame, so the multiple it started from does not end the
  // slide at once. From 0 it passes 2, 4 and so on, and at 150 selectedStage goes from 0 to 1.
  if (sliding && scenery.selectScroll % kSelectSpacing == 0) {
    scenery.selectedStage += scenery.selectSlide == kSlideNext ? 1 : -1;
    scenery.selectSlide = 0;
  }
  scenery.selectSpin += 0.5f;
  if (scenery.selectSpin > 360.0f) scenery.selectSpin = 0.0f;
}

void DrawPlayedStage(Game& game) {
  GraphicsDevice& device = game.Graphics();
  SceneryState& scenery = game.scenery;
  scenery.stageWorld = MatrixTranslation(0.0f, 0.0f, 0.0f);
  device.SetTransform(TransformKind::World, scenery.stageWorld);
  DrawMeshModel(device, game.meshes.stageMesh[scenery.selectedStage]);
  DrawMeshModel(device, game.meshes.stageNoUvMesh[scenery.selectedStage]);
}

}  // namespace

void DrawBackdrop(Game& game) {
  GraphicsDevice& device = game.Graphics();
  const MeshSet& meshes = game.meshes;
  const GameState state = game.flow.gameState;
  device.SetLighting(true);
  device.SetTransform(TransformKind::World, MatrixScaling(2.0f, 2.0f, 2.0f));
  if (state == Title || state == TitleFadeOut) {
    DrawMeshModel(device, meshes.houseMesh);
  } else if (OnSelectScreen(state)) {
    DrawMeshModel(device, meshes.skyMesh);
  } else if (InPlay(state)) {
    switch (game.scenery.selectedStage) {
      case 0: DrawMeshModel(device, meshes.sky2Mesh); break;
      case 1: DrawMeshModel(device, meshes.sky3Mesh); break;
      default:
        // The third stage reuses the select screen's sky, larger.
        device.SetTransform(TransformKind::World, MatrixScaling(3.0f, 3.0f, 3.0f));
        DrawMeshModel(device, meshes.skyMesh);
        break;
    }
  }
}

void DrawStageScenery(Game& game) {
  GraphicsDevice& device = game.Graphics();
  const GameState state = game.flow.gameState;
  device.SetCullMode(Cull::CounterClockwise);
  device.SetLighting(true);
  device.SetTexture(kNoTexture);
  if (OnSelectScreen(state)) {
    DrawSelectRow(game);  // with the scroll and spin from before this frame's step
    StepSelectSlide(game);
  } else if (InPlay(state)) {
    DrawPlayedStage(game);
  }
  device.SetCullMode(Cull::None);
}
