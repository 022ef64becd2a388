/*
 * Draws the flat layer of the stage intro and of play: the replay label with its progress bar, the
 * play display and the key help. DrawWatchLabel draws nothing unless replay.watching is set, so
 * both screens can call it every time.
 */
#include "flow/key_help.h"
#include "flow/screen_blocks.h"
#include "flow/screen_draw.h"
#include "flow/text_draw.h"

namespace {
constexpr float kLabelX = 8.0f;
constexpr float kLabelY = 4.0f;
constexpr float kLabelScale = 1.25f;
constexpr float kBarX = 10.0f;
constexpr float kBarY = 48.0f;
constexpr float kBarWidth = 200.0f;
constexpr float kBarHeight = 5.0f;
constexpr TexelRect kSheetSource{0, 0, 2, 2};

void DrawBar(const Game& game, TextureId texture, float width, int alpha) {
  // The source is 2 by 2 texels, so half the wanted size is the scale: a bar 200 by 5 is scaled by
  // 100 and 2.5.
  DrawImageScaled(game, texture, kSheetSource, kBarX, kBarY, alpha, width / 2.0f, kBarHeight / 2.0f,
                  1.0f);
}
}  // namespace

float WatchProgress(const Game& game) {
  const ReplayState& replay = game.replay;
  // An empty record would otherwise mean a division by zero.
  if (replay.recordRun.frameCount <= 0) return 0.0f;
  const float progress = static_cast<float>(replay.playbackFrame) /
                         static_cast<float>(replay.recordRun.frameCount);
  // Capped so the filled part never outgrows the bar. Frame 150 of 600 gives 0.25, which fills 50
  // of 200 pixels.
  return progress > 1.0f ? 1.0f : progress;
}

void DrawWatchLabel(const Game& game) {
  if (!game.replay.watching) return;
  DrawTextLine(game, "REPLAY", kLabelX, kLabelY, kLabelScale, 255);
  DrawBar(game, game.screenTextures.blackOutTexture, kBarWidth, 160);
  const float filled = kBarWidth * WatchProgress(game);
  if (filled > 0.0f) DrawBar(game, game.screenTextures.whiteOutTexture, filled, 255);
}

void DrawStageIntroScreen(const Game& game) {
  DrawWatchLabel(game);
  DrawKeyHelp(game);
}

void DrawPlayScreen(const Game& game) {
  DrawPlayDisplay(game);
  DrawWatchLabel(game);
  DrawKeyHelp(game);
}
