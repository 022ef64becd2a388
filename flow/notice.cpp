#include "flow/notice.h"

#include "flow/text_draw.h"
#include "game/game.h"

namespace {
constexpr int kNoticeFrames = 150;  // about 2.4 seconds
constexpr int kFadeFrames = 30;
constexpr float kScale = 0.75f;
constexpr float kBottomY = 448.0f;
}  // namespace

void ShowNotice(Game& game, const std::string& text) {
  game.notice.text = text;
  game.notice.framesLeft = kNoticeFrames;
}

void CountDownNotice(Game& game) {
  if (game.notice.framesLeft > 0) --game.notice.framesLeft;
}

void DrawNotice(const Game& game) {
  const NoticeState& notice = game.notice;
  if (notice.framesLeft <= 0) return;
  const int alpha = notice.framesLeft >= kFadeFrames ? 255 : 255 * notice.framesLeft / kFadeFrames;
  GraphicsDevice& device = game.Graphics();
  device.SpriteBegin();
  DrawTextCentred(game, notice.text.c_str(), 320.0f, kBottomY, kScale, alpha);
  device.SpriteEnd();
}
