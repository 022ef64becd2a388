#include "flow/frame_driver.h"

#include "flow/frame_clock.h"
#include "flow/input.h"
#include "flow/notice.h"
#include "flow/options_screen.h"
#include "flow/panels.h"
#include "flow/run_replay.h"
#include "flow/shown_blend.h"
#include "flow/screen_layer.h"
#include "flow/screen_mapping.h"
#include "flow/sound_director.h"
#include "flow/state_table.h"
#include "flow/step_time.h"

namespace {
constexpr std::uint32_t kWhite = 0xffffffffu;
constexpr std::uint32_t kBlue = 0xff0000ffu;
constexpr std::uint32_t kIntroTrailTint = 0x32ffffffu;

void DrawSceneAndScreen(const Game& game) {
  if (const auto draw = HandlersOf(game.picture.sceneState).drawScene) draw(game);
  DrawScreenLayer(game);
}

// The intro is drawn off screen and laid faintly over what the back buffer
// still holds, which leaves the trail of the earlier frames.
void DrawStageIntroPass(const Game& game) {
  GraphicsDevice& graphics = game.Graphics();
  const FrameSize frame = game.picture.frame;
  const float middleX = 0.5f * static_cast<float>(frame.width);
  const float middleY = 0.5f * static_cast<float>(frame.height);
  graphics.SetRenderTarget(RenderTarget::Scene);
  graphics.SetViewport(Viewport{0, 0, frame.width, frame.height, 0.0f, 1.0f});
  graphics.Clear(true, true, kBlue, 1.0f);
  DrawSceneAndScreen(game);
  graphics.SetRenderTarget(RenderTarget::BackBuffer);
  // In the frame's own pixels: the scene target's picture is the frame's.
  graphics.SpriteBegin();
  graphics.SpriteSetTransform(MatrixTranslation(middleX, middleY, 0.0f));
  graphics.SpriteDraw(graphics.SceneTexture(), TexelRect{0, 0, frame.width, frame.height},
                      Vec3{middleX, middleY, 0.0f}, kIntroTrailTint);
  graphics.SpriteEnd();
}
}  // namespace

void UpdateState(Game& game) {
  game.flow.updateClockMs += kStepMs;
  ToggleGhostOnRequest(game);
  SoundDirector(game);
  const bool enterDown = game.input.Held(Button::Enter);
  const bool freshEnter = enterDown && !game.flow.enterWasDown;
  if (const auto update = HandlersOf(game.flow.gameState).update) update(game, freshEnter);
  game.flow.enterWasDown = enterDown;
  StepMovingParts(game);
}

void StepMovingParts(Game& game) {
  StepShown& shown = game.shown;
  shown.cameraState = game.flow.gameState;
  HandlersOf(shown.cameraState).stepCamera(game);
  shown.sceneState = game.flow.gameState;
  if (const auto step = HandlersOf(shown.sceneState).stepScene) step(game);
  StepScreenLayer(game);
}

namespace {
void FinishPicture(const Game& game, FramePicture& picture, FrameSize frame) {
  // The intro keeps the back buffer's colour: its trail is built on it.
  picture.clearTarget = picture.cameraState != GameState::StageIntro;
  picture.frame = frame;
  picture.screen = MapScreen(frame);
  picture.camera = HandlersOf(picture.cameraState).camera(game, picture, frame.Aspect());
}

void ShowFrame(Game& game) {
  DrawFrame(game);
  game.Graphics().Present();
}

void PollFrameControls(Game& game) {
  const bool panelOpen = PanelOpen(game);
  const bool riding = game.flow.gameState == GameState::Playing && !panelOpen;
  // While the options screen waits for a binding, the pad's B is a button to bind.
  const bool backOnB = panelOpen && !OptionsWaitForBinding(game);
  PollControls(game.System(), game.controls, riding, backOnB);
  if (game.controls.padAskedEscape) PressEscape(game);
}
}  // namespace

void AdvancePicture(const Game& game, FramePicture& picture, FrameSize frame) {
  static_cast<StepShown&>(picture) = game.shown;
  FinishPicture(game, picture, frame);
}

void AdvancePicture(const Game& game, FramePicture& picture, float fraction, FrameSize frame) {
  BlendShown(game.previousShown, game.shown, fraction, picture);
  FinishPicture(game, picture, frame);
}

void DrawFrame(const Game& game) {
  const FramePicture& picture = game.picture;
  GraphicsDevice& graphics = game.Graphics();
  graphics.BeginScene();
  graphics.Clear(picture.clearTarget, true, kWhite, 1.0f);
  graphics.SetTransform(TransformKind::View, picture.camera.view);
  graphics.SetTransform(TransformKind::Projection, picture.camera.projection);
  if (picture.sceneState == GameState::StageIntro) {
    DrawStageIntroPass(game);
  } else {
    DrawSceneAndScreen(game);
  }
  DrawPanel(game);
  DrawNotice(game);
  graphics.EndScene();
}

std::uint32_t TimeUntilNextFrame(Game& game) {
  const std::uint64_t us = TimeUntilFrameDue(game.flow.frameClock, game.System().TimeUs());
  return static_cast<std::uint32_t>((us + 999u) / 1000u);
}

void RunStep(Game& game) {
  game.previousShown = game.shown;
  game.input = TakeStepInput(game.controls, game.input);
  CountDownNotice(game);
  if (PanelOpen(game)) {
    // The game stands still under a panel; only the panel takes the keys.
    StepPanel(game);
  } else if (!game.flow.windowInactive) {
    // An inactive window stands still too.
    UpdateState(game);
  }
}

void StepAndShow(Game& game, std::uint64_t nowUs) {
  StepTakenAt(game.flow.frameClock, nowUs);
  PollFrameControls(game);
  RunStep(game);
  AdvancePicture(game, game.picture, game.Graphics().NextFrameSize());
  ShowFrame(game);
}

void FrameDriver(Game& game) {
  FrameClock& clock = game.flow.frameClock;
  const std::uint64_t now = game.System().TimeUs();
  if (!FrameDue(clock, now)) return;
  const int steps = BeginFrame(clock, now);
  PollFrameControls(game);
  for (int i = 0; i < steps && !game.flow.quitRequested; ++i) RunStep(game);
  if (steps == 0 && game.shown.sceneState == GameState::StageIntro) {
    // Each intro picture lays itself over the trail of the ones before: one
    // a step, or a faster display would shorten the trail. What the back
    // buffer holds is shown again.
    game.Graphics().Present();
    return;
  }
  AdvancePicture(game, game.picture, StepFraction(clock), game.Graphics().NextFrameSize());
  ShowFrame(game);
}
