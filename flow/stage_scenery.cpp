/*
 * Draws the sky and the stage models for the current screen and moves the row of models on stage
 * select. What is drawn follows the picture's scene state, while StepSelectRow alone changes the
 * scroll, the spin and the selected stage. That selected stage then decides which sky and which
 * stage appear in play.
 */
#include "flow/stage_scenery.h"

namespace {

constexpr float kSelectModelScale = 7.0f;
constexpr float kSelectRowHeight = 15.0f;
constexpr std::int32_t kSelectSpacing = 150;  // world units between the models
// Has to divide the spacing evenly, since a slide ends only when the scroll lands on a multiple of
// 150: 150 / 2 makes 75 steps.
constexpr std::int32_t kSlideStep = 2;
constexpr std::int32_t kLastStage = 2;

bool InPlay(GameState state) { return state == GameState::Playing || state == GameState::Goal || state == GameState::Result; }

bool OnSelectScreen(GameState state) { return state == GameState::StageSelect || state == GameState::StageIntro; }

// With the scroll and spin from before the step.
void DrawSelectRow(const Game& game) {
  GraphicsDevice& device = game.Graphics();
  const FramePicture& picture = game.picture;
  const Matrix scale = MatrixScaling(kSelectModelScale, kSelectModelScale, kSelectModelScale);
  const Matrix spin = MatrixRotationY(picture.selectSpin * kDegreesToRadians);
  for (int k = 0; k < 3; ++k) {
    // At scroll 150 the models stand at -150, 0 and 150, so the second one is in the middle.
    const float x = static_cast<float>(kSelectSpacing * k - picture.selectScroll);
    // Applied from left to right: each model is scaled and spun about its own axis, then moved.
    // Moved first, it would swing around the origin.
    device.SetTransform(TransformKind::World,
                        scale * spin * MatrixTranslation(x, kSelectRowHeight, 0.0f));
    DrawMeshModel(device, game.meshes.selectStageMesh[k]);
    DrawMeshModel(device, game.meshes.selectStageUntexturedMesh[k]);
  }
}

// Left and Right move the row one stage; a slide runs to its end once started.
void StepSelectSlide(Game& game) {
  SceneryState& scenery = game.scenery;
  // The buttons are read only at rest, so a slide can't be turned around halfway. Right wins when
  // both are held, and the row stops at either end.
  if (scenery.selectSlide == SelectSlide::AtRest) {
    if (scenery.selectedStage != kLastStage && game.input.Held(Button::Right)) {
      scenery.selectSlide = SelectSlide::ToNext;
    } else if (scenery.selectedStage != 0 && game.input.Held(Button::Left)) {
      scenery.selectSlide = SelectSlide::ToPrevious;
    }
  }
  if (scenery.selectSlide == SelectSlide::ToNext && scenery.selectedStage != kLastStage) {
    scenery.selectScroll += kSlideStep;
  } else if (scenery.selectSlide == SelectSlide::ToPrevious && scenery.selectedStage != 0) {
    scenery.selectScroll -= kSlideStep;
  }
  const bool sliding = scenery.selectSlide == SelectSlide::ToNext || scenery.selectSlide == SelectSlide::ToPrevious;
  // Tested after the move: a slide from 0 is already at 2 here and ends at 150 with the next stage
  // selected. Tested before it, a slide would end the moment it began.
  if (sliding && scenery.selectScroll % kSelectSpacing == 0) {
    scenery.selectedStage += scenery.selectSlide == SelectSlide::ToNext ? 1 : -1;
    scenery.selectSlide = SelectSlide::AtRest;
  }
  scenery.selectSpin += 0.5f;
  if (scenery.selectSpin > 360.0f) scenery.selectSpin = 0.0f;
}

// The stages are modelled in world space.
void DrawPlayedStage(const Game& game) {
  GraphicsDevice& device = game.Graphics();
  const int stage = game.scenery.selectedStage;
  device.SetTransform(TransformKind::World, MatrixIdentity());
  DrawMeshModel(device, game.meshes.stageMesh[stage]);
  DrawMeshModel(device, game.meshes.stageUntexturedMesh[stage]);
}

}  // namespace

void DrawBackdrop(const Game& game) {
  GraphicsDevice& device = game.Graphics();
  const MeshSet& meshes = game.meshes;
  const GameState state = game.picture.sceneState;
  device.SetLighting(true);
  // Set ahead of the choice of sky, so it holds for each one that doesn't replace it.
  device.SetTransform(TransformKind::World, MatrixScaling(2.0f, 2.0f, 2.0f));
  if (state == GameState::Title || state == GameState::TitleFadeOut) {
    DrawMeshModel(device, meshes.houseMesh);
  } else if (OnSelectScreen(state)) {
    DrawMeshModel(device, meshes.skyMesh);
  } else if (InPlay(state)) {
    switch (game.scenery.selectedStage) {
      case 0: DrawMeshModel(device, meshes.firstStageSkyMesh); break;
      case 1: DrawMeshModel(device, meshes.secondStageSkyMesh); break;
      default:
        // The third stage reuses the select screen's sky, larger.
        device.SetTransform(TransformKind::World, MatrixScaling(3.0f, 3.0f, 3.0f));
        DrawMeshModel(device, meshes.skyMesh);
        break;
    }
  }
}

void StepSelectRow(Game& game) {
  // Kept before the slide moves them, so that shown holds the values from before this step.
  game.shown.selectScroll = game.scenery.selectScroll;
  game.shown.selectSpin = game.scenery.selectSpin;
  StepSelectSlide(game);
}

void DrawStageScenery(const Game& game) {
  GraphicsDevice& device = game.Graphics();
  const GameState state = game.picture.sceneState;
  device.SetCullMode(Cull::CounterClockwise);
  device.SetLighting(true);
  // Clears the texture an earlier draw left bound.
  device.SetTexture(kNoTexture);
  if (OnSelectScreen(state)) {
    DrawSelectRow(game);
  } else if (InPlay(state)) {
    DrawPlayedStage(game);
  }
  // Culling is switched off again for whatever is drawn next.
  device.SetCullMode(Cull::None);
}
