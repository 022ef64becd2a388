/*
 * Steps and draws what lies over the ride: banners, falling leaves, speed lines, the white sheet
 * and the bar with the clock and item counts. The Step functions advance the counters and leave
 * what is to be seen in game.shown, and the matching Draw functions take it from game.picture. The
 * bar and clock have no step and read the clock and items directly. The end of the goal banner is
 * also what finishes the run.
 */
#include "flow/finish_run.h"
#include "flow/screen_blocks.h"
#include "flow/screen_draw.h"
#include "flow/split_display.h"
#include "game/frame_picture.h"

#include <algorithm>

namespace {
constexpr TexelRect kBannerSource{0, 0, 256, 64};
constexpr float kBannerX = 192.0f;
constexpr float kBannerY = 50.0f;

// One full round of 36 steps sums to zero, so swaying alone brings a leaf back to the x it started
// from.
constexpr float kLeafSway[36] = {-2.5f, -2.75f, -3.0f, -3.25f, -3.5f, -3.75f, -4.0f, 0.0f, 0.0f,
                                 0.0f,  0.0f,   2.5f,  2.75f,  3.0f,  3.25f,  3.5f,  3.75f, 4.0f,
                                 4.0f,  3.75f,  3.5f,  3.25f,  3.0f,  2.75f,  2.5f,  0.0f,  0.0f,
                                 0.0f,  0.0f,   -4.0f, -3.75f, -3.5f, -3.25f, -3.0f, -2.75f, -2.5f};
// One round of 18 steps sums to 7.5, so the bob adds about 0.4 a step to the fall on average. At
// its lowest, -1, it outweighs the slowest fall speed of 0.4 and the leaf rises for a moment.
constexpr float kLeafBob[18] = {1.5f, 1.25f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f,  -0.5f, -1.0f,
                                -1.0f, -0.5f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f};
constexpr std::int32_t kLeafSwaySteps = 36;
constexpr std::int32_t kLeafBobSteps = 18;

// Returns true on the step the banner has faded out; shownAlpha is what this
// step shows, -1 for nothing.
bool StepBanner(bool triggered, BannerPhase& phase, std::int32_t& alpha,
                std::int32_t& shownAlpha) {
  // A banner goes from Waiting through Fading to Gone and cannot start again until its phase is
  // reset. The step that triggers it already shows it: from 255 it shows 255 down to 1 over 255
  // steps, and the step showing 1 returns true.
  shownAlpha = -1;
  if (phase == BannerPhase::Waiting && triggered) phase = BannerPhase::Fading;
  if (phase != BannerPhase::Fading) return false;
  shownAlpha = alpha;
  alpha -= 1;
  if (alpha > 0) return false;
  phase = BannerPhase::Gone;
  return true;
}

void RespawnLeaf(Game& game, FallingLeaf& leaf) {
  leaf.x = static_cast<float>(NextRandom(game.random) % 320 + 160);
  leaf.y = static_cast<float>(-(NextRandom(game.random) % 200) - 128);
  // Remainders 0, 1 and 2 give fall speeds of 0.4, 0.8 and 1.2.
  leaf.fallSpeed = static_cast<float>((NextRandom(game.random) % 3 + 1) / 2.5);
  leaf.swayIndex = 0;
  leaf.bobIndex = 0;
  // Any value but 0 marks the leaf as placed, since StepLeaf respawns it at 0. Scale and alpha are
  // not set here; they must already hold their starting values.
  leaf.timer = 1;
}

// The timer drives a leaf's life: 0 asks for a new place, 1 lasts while it falls, and from y 480
// on it counts up to 200, when the leaf is put back to its starting look and the timer to 0. The
// new place is picked on the following step.
void StepLeaf(Game& game, FallingLeaf& leaf, LeafPicture& shown) {
  if (leaf.timer == 0) RespawnLeaf(game, leaf);
  // Riding forward pushes the leaves towards the camera and out to the sides.
  if (leaf.y > 0.0f && game.player.speed > 0.0f) {
    leaf.scale += 0.004f;
    leaf.alpha = std::min(leaf.alpha + 1, 255);
    leaf.x += leaf.x > 320.0f ? 1.7f : -1.7f;
  }
  // A leaf grown past full size is treated as fallen out, which starts its wait. From 0.2 at 0.004
  // a step that takes about 200 steps of riding.
  if (leaf.scale > 1.0f) {
    leaf.y = 480.0f;
    leaf.scale = 0.2f;
  }
  // Copied before the sway and fall below, so the picture shows where the leaf was at the start of
  // those moves.
  shown = LeafPicture{leaf.x, leaf.y, leaf.scale, leaf.alpha};
  if (leaf.y < 480.0f) {
    leaf.x += kLeafSway[leaf.swayIndex];
    leaf.swayIndex = (leaf.swayIndex + 1) % kLeafSwaySteps;
    leaf.y += kLeafBob[leaf.bobIndex] + leaf.fallSpeed;
    leaf.bobIndex = (leaf.bobIndex + 1) % kLeafBobSteps;
  } else {
    leaf.timer += 1;
  }
  if (leaf.timer >= 200) {
    leaf.timer = 0;
    leaf.y = -32.0f;
    leaf.alpha = 50;
    leaf.scale = 0.2f;
  }
}

}  // namespace

void DrawRaceClockCells(const Game& game, float separatorX, float y, bool withHundredths) {
  const TextureId sheet = game.screenTextures.clockDigitsTexture;
  const RaceClock& clock = game.clock;
  DrawImage(game, sheet, TimeSeparatorCell(), separatorX, y, 255);
  NumberText seconds;
  FormatNumber(seconds, clock.clockSeconds);
  DrawDigits(game, seconds.text, sheet, separatorX + 5.0f, y);
  DrawImage(game, sheet, ClockDigitCell(clock.clockTenths), separatorX + 15.0f, y, 255);
  if (withHundredths) {
    DrawImage(game, sheet, ClockDigitCell(clock.clockHundredths), separatorX + 35.0f, y, 255);
  }
}

void StepSpeedOverlay(Game& game) {
  const Player& player = game.player;
  game.shown.speedOverlay =
      game.flow.gameState == GameState::Playing && player.ballKind == BallKind::Fast && player.speed != 0.0f;
}

void DrawSpeedOverlay(const Game& game) {
  const Player& player = game.player;
  if (!game.picture.speedOverlay) return;
  // Speed 0.5 gives alpha 127 and shifts the lines up by 10; from speed 1 on the alpha stays at
  // 255.
  const int alpha = std::clamp(static_cast<int>(player.speed * 255.0f), 0, 255);
  DrawImageAcross(game, game.screenTextures.speedLinesTexture, TexelRect{0, 0, 800, 600}, -80.0f,
                  -60.0f - 20.0f * player.speed, alpha);
}

void StepStartBanner(Game& game, RacePhase racePhase) {
  ScreenState& screen = game.screen;
  StepBanner(racePhase == RacePhase::Running, screen.startBannerPhase, screen.startBannerAlpha,
                game.shown.startBannerAlpha);
}

void StepGoalBanner(Game& game, RacePhase racePhase) {
  ScreenState& screen = game.screen;
  // True on a single step of a run, so FinishRun is called once, after the banner has faded and
  // not when the goal is reached.
  if (StepBanner(racePhase == RacePhase::Stopped, screen.goalBannerPhase, screen.goalBannerAlpha,
                    game.shown.goalBannerAlpha)) {
    FinishRun(game);
  }
}

void DrawBanners(const Game& game) {
  const FramePicture& picture = game.picture;
  if (picture.startBannerAlpha >= 0) {
    DrawImage(game, game.screenTextures.startTexture, kBannerSource, kBannerX, kBannerY,
              picture.startBannerAlpha);
  }
  if (picture.goalBannerAlpha >= 0) {
    DrawImage(game, game.screenTextures.goalTexture, kBannerSource, kBannerX, kBannerY,
              picture.goalBannerAlpha);
  }
}

void StepStageIntroSheet(Game& game) {
  ScreenState& screen = game.screen;
  // Shown before it is raised, so the sheet appears at its stored alpha first; the rise then stops
  // at 255.
  game.shown.sheetAlpha = screen.whiteFadeAlpha;
  screen.whiteFadeAlpha = std::min(screen.whiteFadeAlpha + 1, 255);
}

void StepPlayingSheet(Game& game) {
  // The record marks stay until FadeInFromWhite returns true.
  if (!FadeInFromWhite(game)) return;
  // The marks of the last run's records have been seen on the stage select.
  for (NewRecordFlags& flags : game.screen.newRecord) flags = NewRecordFlags{};
}

void StepFallingLeaves(Game& game) {
  StepShown& shown = game.shown;
  shown.leavesShown = game.flow.gameState == GameState::Playing && game.scenery.selectedStage == 1;
  // Leaves are not stepped while hidden, so their positions and timers stand still until they are
  // shown again.
  if (!shown.leavesShown) return;
  for (int i = 0; i < 3; ++i) StepLeaf(game, game.screen.leaves[i], shown.leaves[i]);
}

void DrawFallingLeaves(const Game& game) {
  if (!game.picture.leavesShown) return;
  for (const LeafPicture& leaf : game.picture.leaves) {
    DrawImageScaled(game, game.screenTextures.leafTexture, TexelRect{0, 0, 128, 128}, leaf.x,
                    leaf.y, leaf.alpha, leaf.scale, leaf.scale, 1.0f);
  }
}

void DrawPlayDisplay(const Game& game) {
  // The bar waits for the fade in to finish and goes away as soon as the darkening starts.
  if (!game.flow.fadeInDone || game.screen.darkenPhase != DarkenPhase::Clear) return;
  const ScreenTextures& textures = game.screenTextures;
  const ItemSet& items = game.items;
  const TexelRect barSource{0, 0, 640, 50};
  // The bar's backing spans the frame; its labels stay over the counts.
  DrawImageAcross(game, textures.playBarBackTexture, barSource, 0.0f, 430.0f, 200);
  DrawImage(game, textures.playBarTexture, barSource, 0.0f, 430.0f, 255);
  // The hundredths appear only once the clock has stopped.
  DrawRaceClockCells(game, 150.0f, 440.0f, game.clock.racePhase == RacePhase::Stopped);
  NumberText count;
  // One buffer serves all three counts, so each must be drawn before the next is formatted.
  FormatNumber(count, items.miniBallsTaken);
  DrawDigits(game, count.text, textures.clockDigitsTexture, 330.0f, 440.0f);
  FormatNumber(count, items.pinsTaken);
  DrawDigits(game, count.text, textures.clockDigitsTexture, 465.0f, 440.0f);
  FormatNumber(count, items.knivesTaken);
  DrawDigits(game, count.text, textures.clockDigitsTexture, 600.0f, 440.0f);
  DrawSplitNotice(game);
}
