// The in-game panels: their frame, the quit question's text and the letters
// every panel line is set in.
#include "tools/imagegen/images.h"
#include "tools/imagegen/look.h"
#include "tools/imagegen/palette.h"

namespace imagegen {

namespace pal = palette;

namespace {
constexpr int kGlyphColumns = 16;
constexpr int kGlyphCellWidth = 32;
constexpr int kGlyphCellHeight = 42;
constexpr float kGlyphCapHeight = 19.0f;
constexpr float kGlyphBaseline = 30.0f;
}  // namespace

void PaintPanelFrame(Canvas& canvas, const Fonts&) {
  const float w = static_cast<float>(canvas.Width());
  const float h = static_cast<float>(canvas.Height());
  OutlineStyle style;
  style.outline = 5.0f;
  style.outlineColour = pal::NavyDeep();
  style.shadowDx = 0.0f;
  style.shadowDy = 6.0f;
  FillOutlined(canvas, RoundBox(12, 12, w - 12, h - 18, 28),
               GradientY(12, WithAlpha(pal::Navy(), 0.92f), h - 18, WithAlpha(pal::NavyDeep(), 0.92f)),
               style);
  FillField(canvas, Subtract(RoundBox(20, 20, w - 20, h - 26, 22), RoundBox(25, 25, w - 25, h - 31, 18)),
            Solid(pal::Gold()));
}

void PaintQuitQuestion(Canvas& canvas, const Fonts& fonts) {
  const float cx = static_cast<float>(canvas.Width()) * 0.5f;
  const TextShape first = FitText(fonts.japanese, "QUINDLE を", 34.0f, 440.0f);
  const TextShape second = FitText(fonts.japanese, "終了しますか？", 34.0f, 440.0f);
  const TextShape english = FitText(fonts.bold, "Quit QUINDLE?", 20.0f, 440.0f);
  DrawText(canvas, first.CentredAt(cx, 34), StandardLook(pal::White(), pal::GoldLight(), 51, 34, 3.0f));
  DrawText(canvas, second.CentredAt(cx, 86), StandardLook(pal::White(), pal::GoldLight(), 103, 34, 3.0f));
  DrawText(canvas, english.CentredAt(cx, 132), StandardLook(pal::Sky(), pal::BlueLight(), 142, 20, 2.5f));
}

// Printable ASCII from the space on, sixteen to a row; each letter's pen
// starts at the left of its cell so a line of them sets at one fixed advance.
void PaintLetterSheet(Canvas& canvas, const Fonts& fonts) {
  for (int code = 33; code < 127; ++code) {
    const int cell = code - 32;
    const float x = static_cast<float>(cell % kGlyphColumns * kGlyphCellWidth);
    const float y = static_cast<float>(cell / kGlyphColumns * kGlyphCellHeight);
    const TextShape glyph(fonts.mono, std::string(1, static_cast<char>(code)),
                          TextSetting{kGlyphCapHeight, 1.0f, 0.0f});
    const float baseline = y + kGlyphBaseline;
    TextLook look = StandardLook(pal::White(), pal::Cream(), baseline, kGlyphCapHeight, 2.5f);
    look.shadowDx = 1.0f;
    look.shadowDy = 2.0f;
    const PixelBox box{static_cast<int>(x), static_cast<int>(y), static_cast<int>(x) + kGlyphCellWidth,
                       static_cast<int>(y) + kGlyphCellHeight};
    DrawText(canvas, glyph.At(x + 6.0f, baseline), look, box);
  }
}

}  // namespace imagegen
