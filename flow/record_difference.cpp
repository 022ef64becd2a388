/*
 * Works out how far a run was from the record and draws it as a signed time. SetRecordDifference
 * stores the sign, seconds and hundredths as ready text, and DrawRecordDifference only places
 * them, building the sign from small bars.
 */
#include "flow/record_difference.h"

#include <cstring>

#include "flow/screen_draw.h"

namespace {
constexpr float kSeparatorX = 270.0f;
constexpr float kRowY = 132.0f;
constexpr TexelRect kWhiteSource{0, 0, 2, 2};

// The digit sheets have no signs: bars cut from the white sheet.
void DrawBar(const Game& game, float x, float y, float width, float height) {
  // The source is 2 by 2 texels, so half the wanted size is the scale.
  DrawImageScaled(game, game.screenTextures.whiteOutTexture, kWhiteSource, x, y, 255, width / 2.0f,
                  height / 2.0f, 1.0f);
}
}  // namespace

void SetRecordDifference(RecordDifference& difference, bool raced, std::int32_t hundredths,
                         std::int32_t recordHundredths) {
  difference.shown = raced;
  if (!raced) return;
  // Widened first so that the subtraction cannot overflow.
  const std::int64_t delta = static_cast<std::int64_t>(hundredths) - recordHundredths;
  difference.sign = delta < 0 ? -1 : (delta > 0 ? 1 : 0);
  const std::int64_t size = delta < 0 ? -delta : delta;
  FormatNumber(difference.seconds, static_cast<std::int32_t>(size / 100));
  // A run of 1234 against 1473 gives -239: sign -1, seconds "2" and the digits 3 and 9.
  difference.hundredths[0] = static_cast<char>('0' + size % 100 / 10);
  difference.hundredths[1] = static_cast<char>('0' + size % 10);
}

void DrawRecordDifference(const Game& game) {
  const RecordDifference& difference = game.screen.results.recordDifference;
  if (!difference.shown) return;
  const TextureId sheet = game.screenTextures.clockDigitsTexture;
  DrawImage(game, sheet, TimeSeparatorCell(), kSeparatorX, kRowY, 255);
  DrawDigits(game, difference.hundredths, sheet, kSeparatorX + 60.0f, kRowY);
  DrawDigits(game, difference.seconds.text, sheet, kSeparatorX, kRowY);
  if (difference.sign == 0) return;
  // Each digit takes 20, so "12" puts the sign's right edge at 270 - 40 - 4 = 226.
  const float signRight = kSeparatorX - 20.0f * static_cast<float>(std::strlen(difference.seconds.text)) - 4.0f;
  DrawBar(game, signRight - 14.0f, kRowY + 14.0f, 14.0f, 4.0f);
  // Crosses the flat bar at its middle to make a plus; an equal time has neither bar.
  if (difference.sign > 0) DrawBar(game, signRight - 9.0f, kRowY + 9.0f, 4.0f, 14.0f);
}
