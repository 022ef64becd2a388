/*
 * Turns times counted in hundredths into text and draws them in three places: a notice during the
 * ride, a list on the result panel and a line on stage select. FormatHundredths writes the digits
 * for all of them, and DescribeDifference adds the sign and colour wherever a run is compared with
 * the record run. The drawing only reads the split state, so the notice's steps, the run's times
 * and the best segments have to be brought up to date elsewhere first.
 */
#include "flow/split_display.h"

#include <algorithm>
#include <cstdio>

#include "flow/screen_draw.h"
#include "flow/text_draw.h"
#include "records/segment_table.h"

namespace {
constexpr TexelRect kSheetSource{0, 0, 2, 2};
constexpr int kBackingAlpha = 150;

// In play: one line over a dark backing that reaches a little past its
// letters' ink (about 6 to 36 below the line's top); the play bar starts at 430.
constexpr float kNoticeCentreX = 320.0f;
constexpr float kNoticeY = 386.0f;
constexpr float kNoticeScale = 1.0f;
constexpr float kNoticeInkTop = 3.0f;
// At scale 1 the backing ends at 386 + 40 = 426, four above the play bar at 430. A larger scale or
// a lower line eats into that gap.
constexpr float kNoticeInkBottom = 40.0f;
constexpr float kBackingMargin = 6.0f;

// The result panel's corner left of the title, above the TIME row at 100.
constexpr float kListScale = 0.6f;
constexpr float kListLeft = 8.0f;
constexpr float kListTop = 2.0f;
constexpr float kListRowStep = 17.0f;
// A row's ink lies about 5 to 20 below its top at that scale.
constexpr float kListInkTop = 3.0f;
constexpr float kListInkBottom = 21.0f;
constexpr float kListMargin = 4.0f;
// The time column has room for eight letters and the difference column for seven more. Both are
// right-aligned, so a longer text grows to the left, towards the column before it.
constexpr float kListTimeRight = kListLeft + 8.0f * kLetterAdvance * kListScale;
constexpr float kListDifferenceRight = kListTimeRight + 7.0f * kLetterAdvance * kListScale;

// Stage select: between the fastest time's row (370) and the high score's (420).
constexpr float kBestScale = 0.6f;
constexpr float kBestRight = 620.0f;
constexpr float kBestY = 399.0f;

// Widened first: the size of the most negative int32 has no int32.
void FormatHundredths(SplitText& out, std::int64_t hundredths, bool withPlus) {
  const std::int64_t size = hundredths < 0 ? -hundredths : hundredths;
  // The sign is written apart from the digits because whole seconds can lose it: -42 has 0
  // seconds, and only this gives "-0.42" instead of "0.42".
  const char* sign = hundredths < 0 ? "-" : (withPlus && hundredths > 0 ? "+" : "");
  // The longest int32 value, "-21474836.48", takes 12 letters and the terminator, which fits the
  // 16 of the buffer.
  std::snprintf(out.text, sizeof out.text, "%s%lld.%02lld", sign, static_cast<long long>(size / 100),
                static_cast<long long>(size % 100));
}

void DrawBacking(const Game& game, float left, float top, float right, float bottom, int alpha) {
  // The source is two texels wide and high, so the scale is half the wanted size: 100 across takes
  // a scale of 50. The caller's alpha is scaled down to the backing's own, so 255 gives 150 and
  // both fade together.
  DrawImageScaled(game, game.screenTextures.blackOutTexture, kSheetSource, left, top,
                  alpha * kBackingAlpha / 255, 0.5f * (right - left), 0.5f * (bottom - top), 1.0f);
}

void DrawRightAligned(const Game& game, const char* text, float right, float y, float scale,
                      std::uint32_t rgb, int alpha) {
  DrawTextLineTinted(game, text, right - TextWidth(text, scale), y, scale, rgb, alpha);
}
}  // namespace

void FormatSplitTime(SplitText& out, std::int32_t hundredths) {
  FormatHundredths(out, hundredths, false);
}

SplitDifference DescribeDifference(std::int32_t hundredths) {
  SplitDifference difference;
  FormatHundredths(difference.text, hundredths, true);
  difference.rgb = hundredths < 0 ? kFasterGreen : (hundredths > 0 ? kSlowerRed : kTextWhite);
  return difference;
}

void DrawSplitNotice(const Game& game) {
  const SplitNotice& notice = game.splits.notice;
  if (notice.gate < 0 || notice.stepsLeft <= 0) return;
  // Full strength until the last 20 steps, then a straight fade: 10 steps left give 127, one step
  // left gives 12.
  const int alpha = notice.stepsLeft >= kSplitFadeSteps ? 255 : 255 * notice.stepsLeft / kSplitFadeSteps;
  SplitText time;
  FormatSplitTime(time, notice.hundredths);
  char label[48];
  std::snprintf(label, sizeof label, "SPLIT %d   %s", static_cast<int>(notice.gate) + 1, time.text);
  // The difference follows the time after the same gap, in its own colour.
  const SplitDifference difference = DescribeDifference(notice.difference);
  const char* shownDifference = notice.againstRecord ? difference.text.text : "";
  const float labelWidth = TextWidth(label, kNoticeScale);
  // Without a record time to compare, the gap is dropped along with the difference, so the label
  // alone is centred.
  const float differenceX = labelWidth + (notice.againstRecord ? TextWidth("   ", kNoticeScale) : 0.0f);
  const float width = differenceX + TextWidth(shownDifference, kNoticeScale);
  // The whole line is measured before anything is drawn: a width of 200 runs from 220 to 420, with
  // its backing from 214 to 426.
  const float left = kNoticeCentreX - 0.5f * width;
  DrawBacking(game, left - kBackingMargin, kNoticeY + kNoticeInkTop * kNoticeScale,
              left + width + kBackingMargin, kNoticeY + kNoticeInkBottom * kNoticeScale, alpha);
  DrawTextLine(game, label, left, kNoticeY, kNoticeScale, alpha);
  DrawTextLineTinted(game, shownDifference, left + differenceX, kNoticeY, kNoticeScale, difference.rgb,
                     alpha);
}

void DrawSplitList(const Game& game) {
  const SplitState& splits = game.splits;
  // The smallest of the three bounds the loop, so no row is read beyond the points passed, the
  // stage's gates or the capacity.
  const std::int32_t rows = std::min({splits.run.passed, splits.gates.count, kSplitGateCapacity});
  if (rows <= 0) return;
  // The record run may have passed fewer points than this run. With 3 rows and 2 compared, the
  // third row shows its time alone.
  const std::int32_t compared = splits.recordRunTimed ? splits.recordRun.passed : 0;
  DrawBacking(game, kListLeft - kListMargin, kListTop + kListInkTop,
              (compared > 0 ? kListDifferenceRight : kListTimeRight) + kListMargin,
              kListTop + kListRowStep * static_cast<float>(rows) + kListInkBottom, 255);
  DrawTextLine(game, "SPLITS", kListLeft, kListTop, kListScale, 255);
  for (std::int32_t i = 0; i < rows; ++i) {
    const float y = kListTop + kListRowStep * static_cast<float>(i + 1);
    char number[8];
    std::snprintf(number, sizeof number, "%d", static_cast<int>(i) + 1);
    DrawTextLine(game, number, kListLeft, y, kListScale, 255);
    SplitText time;
    FormatSplitTime(time, splits.run.hundredths[i]);
    DrawRightAligned(game, time.text, kListTimeRight, y, kListScale, kTextWhite, 255);
    if (i >= compared) continue;
    // Subtracted in 64 bits and then clamped, since two int32 times can differ by more than an
    // int32 holds. 2345 against 2387 gives -42, drawn as "-0.42" in green.
    const std::int64_t delta =
        static_cast<std::int64_t>(splits.run.hundredths[i]) - splits.recordRun.hundredths[i];
    const SplitDifference difference = DescribeDifference(static_cast<std::int32_t>(
        std::clamp<std::int64_t>(delta, INT32_MIN, INT32_MAX)));
    DrawRightAligned(game, difference.text.text, kListDifferenceRight, y, kListScale, difference.rgb, 255);
  }
}

void DrawBestPossibleTime(const Game& game, int stage) {
  const std::int32_t best = BestPossibleTime(game.splits.best, stage);
  if (best <= 0) return;
  SplitText time;
  FormatSplitTime(time, best);
  char line[40];
  std::snprintf(line, sizeof line, "BEST POSSIBLE  %s", time.text);
  DrawRightAligned(game, line, kBestRight, kBestY, kBestScale, kTextWhite, 255);
}
