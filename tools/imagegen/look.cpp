/*
 * Gives the pictures their common lettering: loads the fonts, fits a line of text to a width,
 * derives a standard look from the baseline and capital height, and paints a shape in that look.
 * DrawText works on any Field, so arrows and signs get the same treatment as letters.
 */
#include "tools/imagegen/look.h"

#include "tools/imagegen/palette.h"

namespace imagegen {

// Stops at the first font that fails, leaving the later ones unloaded, so the fonts are usable
// only after a true result.
bool Fonts::Load() {
  const char* dir = "/usr/share/fonts/truetype/dejavu/";
  return bold.Load(std::string(dir) + "DejaVuSans-Bold.ttf") &&
         condensed.Load(std::string(dir) + "DejaVuSansCondensed-Bold.ttf") &&
         mono.Load(std::string(dir) + "DejaVuSansMono-Bold.ttf") &&
         japanese.Load("/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf");
}

void DrawText(Canvas& canvas, const Field& text, const TextLook& look, PixelBox box) {
  // Layers go down from back to front, each covering the middle of the one before. With rim 2 and
  // outline 3 the dark layer reaches 5 pixels out and the rim 2, so 3 pixels of outline stay
  // visible.
  const float edge = look.rim + look.outline;
  if (look.shadowAlpha > 0.0f) {
    FillField(canvas, Moved(text, look.shadowDx, look.shadowDy), Solid(WithAlpha(look.outlineColour, look.shadowAlpha)),
              edge, box);
  }
  if (look.outline > 0.0f) FillField(canvas, text, Solid(look.outlineColour), edge, box);
  if (look.rim > 0.0f) FillField(canvas, text, Solid(look.rimColour), look.rim, box);
  FillField(canvas, text, look.fill, 0.0f, box);
  if (look.gloss) {
    const float glossY = look.glossY;
    // Fields are negative inside, so y - glossY selects what lies above glossY. The shape is also
    // shrunk by a pixel to keep the shine off its edge.
    const Field upper = [glossY](float, float y) { return y - glossY; };
    FillField(canvas, Intersect(Grow(text, -1.0f), upper), Solid(WithAlpha(palette::White(), 0.28f)), 0.0f, box);
  }
}

// The shadow offset grows with the outline: an outline of 3 gives 2.8 across and 3.4 down.
// Baseline 53 with capital height 42 runs the gradient from y 11 to 53 and ends the shine at y
// 29.9.
TextLook StandardLook(Colour top, Colour bottom, float baseline, float capHeight, float outline, float rim) {
  TextLook look;
  look.fill = GradientY(baseline - capHeight, top, baseline, bottom);
  look.outline = outline;
  look.outlineColour = palette::Navy();
  look.rim = rim;
  look.shadowDx = outline * 0.6f + 1.0f;
  look.shadowDy = outline * 0.8f + 1.0f;
  look.gloss = true;
  look.glossY = baseline - capHeight * 0.55f;
  return look;
}

TextShape FitText(const Font& font, const std::string& text, float capHeight, float maxWidth, float spacing) {
  TextShape shape(font, text, TextSetting{capHeight, 1.0f, spacing});
  if (shape.InkWidth() <= maxWidth) return shape;
  const float stretch = maxWidth / shape.InkWidth();
  if (stretch >= 0.8f) return TextShape(font, text, TextSetting{capHeight, stretch * 0.995f, spacing * stretch});
  const float shrink = stretch / 0.8f;
  return TextShape(font, text, TextSetting{capHeight * shrink, 0.8f * 0.995f, spacing * stretch});
}

}  // namespace imagegen
