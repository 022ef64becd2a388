#include "flow/notice.h"

#include <cstring>

#include "flow/screen_draw.h"
#include "flow/text_draw.h"
#include "game/game.h"

namespace {
constexpr int kFadeFrames = 30;
constexpr int kMaxLines = 4;
constexpr float kLineStepPerScale = 33.0f;  // a line's height at scale 1
constexpr float kMargin = 4.0f;

// Where the notice's block stands: its first line's top, and one of its sides.
struct NoticePlace {
  float x;
  float y;
  bool rightAligned;
  float scale;
};

// Below the START and GOAL banners, while one shows.
constexpr float kBelowBanners = 120.0f;

// Title: between the tagline and the menu. The result panel: bottom left,
// beside SCORE. Elsewhere top right, where no screen draws, or under the
// banner while one shows.
NoticePlace PlaceFor(const FramePicture& picture) {
  switch (picture.screenState) {
    case GameState::Title: return {632.0f, 214.0f, true, 0.6f};
    case GameState::Goal: return {8.0f, 418.0f, false, 0.5f};
    default: break;
  }
  const bool banner = picture.screenState == GameState::Playing &&
                      (picture.startBannerAlpha >= 0 || picture.goalBannerAlpha >= 0);
  return {632.0f, banner ? kBelowBanners : 6.0f, true, 0.6f};
}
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
  const NoticePlace place = PlaceFor(game.picture);
  char lines[kMaxLines][96];
  int lineCount = 0;
  float widest = 0.0f;
  for (const char* start = notice.text.c_str(); lineCount < kMaxLines;) {
    const char* end = std::strchr(start, '\n');
    const std::size_t length = end == nullptr ? std::strlen(start) : static_cast<std::size_t>(end - start);
    const std::size_t kept = length < sizeof lines[0] ? length : sizeof lines[0] - 1;
    std::memcpy(lines[lineCount], start, kept);
    lines[lineCount][kept] = '\0';
    const float width = TextWidth(lines[lineCount], place.scale);
    if (width > widest) widest = width;
    ++lineCount;
    if (end == nullptr) break;
    start = end + 1;
  }
  const float step = kLineStepPerScale * place.scale;
  const float left = place.rightAligned ? place.x - widest : place.x;
  GraphicsDevice& device = game.Graphics();
  device.SpriteBegin();
  const float height = step * static_cast<float>(lineCount) + kMargin;
  DrawImageScaled(game, game.screenTextures.blackOutTexture, TexelRect{0, 0, 2, 2}, left - kMargin,
                  place.y - kMargin, alpha * 150 / 255, (widest + 2.0f * kMargin) / 2.0f,
                  (height + kMargin) / 2.0f, 1.0f);
  for (int i = 0; i < lineCount; ++i) {
    const float x = place.rightAligned ? place.x - TextWidth(lines[i], place.scale) : place.x;
    DrawTextLine(game, lines[i], x, place.y + step * static_cast<float>(i), place.scale, alpha);
  }
  device.SpriteEnd();
}
