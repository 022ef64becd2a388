/*
 * Paints the screen images: title, labels, digit sheets, banners, bar, icons, speed lines and
 * leaf. Text is shaped, fitted to a width where needed, placed by the edges of its ink and painted
 * through DrawText; other shapes are built as fields and filled directly. Later fills cover
 * earlier ones, so the order of calls decides what lies on top. Coordinates are mostly fixed
 * pixels that match the sizes in AllImageFiles and the places where the game draws its own digits,
 * so they have to change together.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "tools/imagegen/icons.h"
#include "tools/imagegen/images.h"
#include "tools/imagegen/palette.h"

namespace imagegen {

namespace {

namespace pal = palette;

// A line of text in the standard look with its pen start at (x, baseline).
void Letter(Canvas& canvas, const TextShape& text, float x, float baseline, float capHeight, Colour top, Colour bottom,
            float outline = 3.0f, float rim = 0.0f) {
  // The baseline and capital height also place the gradient and shine. If FitText had to shrink
  // the text, capHeight is still the height asked for, so the gradient starts above the letters.
  DrawText(canvas, text.At(x, baseline), StandardLook(top, bottom, baseline, capHeight, outline, rim));
}

// Left edge of the ink at x.
float InkAt(const TextShape& text, float x) { return x - text.InkLeft(); }

// Centres the ink rather than the advance width, so side bearings don't shift the text. y grows
// downwards: cy 31 with capital height 38 puts the baseline at 50 and the capitals between y 12
// and 50.
void LetterCentred(Canvas& canvas, const TextShape& text, float cx, float cy, float capHeight, Colour top, Colour bottom,
                   float outline = 3.0f, float rim = 0.0f) {
  const float baseline = cy + capHeight * 0.5f;
  Letter(canvas, text, cx - (text.InkLeft() + text.InkRight()) * 0.5f, baseline, capHeight, top, bottom, outline, rim);
}

// The navy star is 1.5 pixels larger and goes down first; the coloured one then leaves it showing
// as a thin outline.
void Sparkle(Canvas& canvas, float cx, float cy, float size, Colour colour) {
  const Field star = Star(cx, cy, size, size * 0.32f, 4, 0);
  FillField(canvas, star, Solid(pal::Navy()), 1.5f);
  FillField(canvas, star, Solid(colour));
}

// Right-pointing arrow in a square of `size` at (x0, y0).
Field ArrowRight(float x0, float y0, float size) {
  // The corners are laid out on a 64-pixel square. At size 32 the scale is 0.5, so the tip (53,
  // 32) lands on (26.5, 16); the growth below is scaled too, which keeps the proportions.
  const float s = size / 64.0f;
  std::vector<Point> corners = {{9, 25}, {30, 25}, {30, 11}, {53, 32}, {30, 53}, {30, 39}, {9, 39}};
  for (Point& p : corners) p = {x0 + p.x * s, y0 + p.y * s};
  return Grow(Polygon(corners), 2.0f * s);
}

void PaintArrow(Canvas& canvas, bool pointsRight) {
  // Baseline 53 and height 42 make the gradient span y 11 to 53, the rows between the arrow's
  // upper and lower corners.
  TextLook look = StandardLook(pal::RedLight(), pal::RedDeep(), 53, 42, 3.0f, 2.0f);
  look.shadowDx = 1.5f;
  look.shadowDy = 2.0f;
  const Field right = ArrowRight(0, 0, 64);
  // Mirrored shape, same light: the shadow still falls down-right.
  const Field left = [right](float x, float y) { return right(64.0f - x, y); };
  DrawText(canvas, pointsRight ? right : left, look);
}

void PaintStageName(Canvas& canvas, const Fonts& fonts, const std::string& number, const std::string& name, Colour light,
                    Colour mid, Colour deep) {
  OutlineStyle style;
  style.outline = 3.0f;
  style.outlineColour = pal::Navy();
  style.shadowDx = 2.0f;
  style.shadowDy = 3.0f;
  // The left end lies outside the picture, rounded corners included (x -24 to -8), so the tag
  // appears to run in from the edge.
  const Field tag = RoundBox(-24, 5, 236, 57, 16);
  FillField(canvas, Moved(tag, 2, 3), Solid(WithAlpha(pal::Navy(), 0.45f)), 5.0f);
  // Grown by 5 in navy, then by 2 in gold: that leaves a 3-pixel navy border around a 2-pixel gold
  // one once the gradient fills the tag itself.
  FillField(canvas, tag, Solid(pal::Navy()), 5.0f);
  FillField(canvas, tag, Solid(pal::Gold()), 2.0f);
  FillField(canvas, tag, GradientY3(5, light, 28, mid, 57, deep));
  FillField(canvas, Intersect(Grow(tag, -3.0f), [](float, float y) { return y - 22.0f; }),
            Solid(WithAlpha(pal::White(), 0.18f)));
  const TextShape stage(fonts.bold, number, TextSetting{12.0f, 1.05f, 1.5f});
  Letter(canvas, stage, InkAt(stage, 16), 23, 12, pal::GoldLight(), pal::Gold(), 2.0f);
  // Ink from x 15 and at most 200 wide ends by x 215, where the left point of the sparkle at 222
  // begins.
  const TextShape title = FitText(fonts.bold, name, 21.0f, 200.0f);
  Letter(canvas, title, InkAt(title, 15), 49, 21, pal::White(), pal::Cream(), 2.5f);
  Sparkle(canvas, 222, 18, 7, pal::GoldLight());
}

// The glyph of a digit fitted into its cell: x 16d+1 .. 16d+15, 32 rows.
void PaintDigitSheet(Canvas& canvas, const Fonts& fonts, Colour top, Colour bottom, bool withSeparator) {
  constexpr float kCap = 22.0f, kOutline = 2.0f, kBaseline = 27.0f;
  // One common width for all digits so that numbers look even.
  float widest = 0.0f;
  // The widest digit is scaled to 15 - 4 - 3 = 8 pixels of ink. Growing it by 0.5 and outlining it
  // by 2 on each side makes 13, which leaves 2 of the cell's 15 columns for the shadow's 1-pixel
  // shift.
  for (char c = '0'; c <= '9'; ++c) widest = std::max(widest, TextShape(fonts.condensed, std::string(1, c), {kCap, 1.0f, 0}).InkWidth());
  // Slightly emboldened below, so leave room for that too.
  const float stretch = (15.0f - 2.0f * kOutline - 3.0f) / widest;
  TextLook look = StandardLook(top, bottom, kBaseline, kCap, kOutline);
  look.shadowDx = 1.0f;
  look.shadowDy = 1.5f;
  look.shadowAlpha = 0.4f;
  for (int d = 0; d <= 9; ++d) {
    const TextShape digit(fonts.condensed, std::string(1, static_cast<char>('0' + d)), {kCap, stretch, 0});
    const float centre = 16.0f * d + 8.5f - 0.5f;  // a little left: the shadow falls right
    // The right and bottom bounds are exclusive: digit 3 may touch columns 49 to 63. Column 16d
    // stays empty, so no digit bleeds into its neighbour's cell.
    const PixelBox cell{16 * d + 1, 0, 16 * d + 16, 32};
    // Each digit is centred by its own ink, so a narrow 1 sits in the middle of its cell like the
    // others.
    DrawText(canvas, Grow(digit.At(centre - (digit.InkLeft() + digit.InkRight()) * 0.5f, kBaseline), 0.5f), look, cell);
  }
  if (withSeparator) {
    // The dot's lower edge is at 27 - 2.6 + 2.8 = 27.2, practically on the digits' baseline. Its
    // cell starts at x 160, right after the cell of the 9.
    const Field dot = Circle(165.5f, kBaseline - 2.6f, 2.8f);
    DrawText(canvas, dot, look, PixelBox{160, 0, 172, 32});
  }
}

// Ink of the full 236 pixels runs from x 10 to 246. Rim and outline add 6.5 on each side and the
// shadow another 3.1 at the right, which ends at 255.6, just inside the 256-pixel picture. A wider
// limit would cut the letters off.
void PaintBanner(Canvas& canvas, const Fonts& fonts, const std::string& text, Colour top, Colour bottom) {
  const TextShape shape = FitText(fonts.bold, text, 42.0f, 236.0f, 1.0f);
  LetterCentred(canvas, shape, 128, 31, 42.0f, top, bottom, 3.5f, 3.0f);
  Sparkle(canvas, 10, 12, 8, pal::GoldLight());
  Sparkle(canvas, 246, 52, 8, pal::GoldLight());
}

}  // namespace

// Laid out around x 320, the middle of a 640-pixel screen, not around the middle of the 1024-pixel
// picture.
void PaintTitle(Canvas& canvas, const Fonts& fonts) {
  // Logo: the letters stand on an arch along the top, alternately red and blue.
  const std::string logo = "QUINDLE";
  constexpr float kCap = 92.0f;
  std::vector<TextShape> letters;
  float total = 0.0f;
  const float gap = 6.0f;
  for (char c : logo) {
    // Each letter is shaped on its own so that it can be raised and turned separately; the ink
    // widths are summed to centre the whole word.
    letters.emplace_back(fonts.bold, std::string(1, c), TextSetting{kCap, 0.92f, 0});
    total += letters.back().InkWidth();
  }
  total += gap * static_cast<float>(logo.size() - 1);
  const float archDrop = 34.0f, half = total * 0.5f;
  Field shadows = [](float, float) { return 1e9f; };
  Field outlines = shadows;
  std::vector<Field> placed;
  std::vector<float> baselines;
  float x = 320.0f - half;
  for (TextShape& letter : letters) {
    const float w = letter.InkWidth();
    const float mid = x + w * 0.5f - 320.0f;
    // A parabola: baseline 130 at the centre, dropping towards 164 at the ends of the word.
    const float baseline = 130.0f + archDrop * (mid / half) * (mid / half);
    // The slope of that parabola at the letter's middle, in degrees, so each letter stands square
    // on the arch. With half at 200 and mid at 100 the slope is 0.17, or about 9.6 degrees.
    const float angle = std::atan(2.0f * archDrop * mid / (half * half)) * 180.0f / std::numbers::pi_v<float>;
    // Turning about the middle of the capital height keeps the letter centred in its slot, so the
    // spacing holds.
    const Field f = Rotated(letter.At(x - letter.InkLeft(), baseline), x + w * 0.5f, baseline - kCap * 0.5f, angle);
    placed.push_back(f);
    baselines.push_back(baseline);
    x += w + gap;
  }
  // Sparkles behind the logo.
  const Point sparkles[] = {{40, 40}, {604, 34}, {586, 150}, {58, 158}, {470, 22}, {170, 24}};
  const float sizes[] = {12, 14, 9, 9, 7, 8};
  // The count must match the lengths of both arrays above.
  for (int i = 0; i < 6; ++i) Sparkle(canvas, sparkles[i].x, sparkles[i].y, sizes[i], pal::GoldLight());

  constexpr float kRim = 4.0f, kOutline = 4.5f;
  // Each layer is finished for the whole word before the next begins. The letters stand 6 pixels
  // apart but shadow and outline reach 8.5 out, so painting letter by letter would put one
  // letter's outline over its neighbour's fill.
  for (const Field& f : placed) FillField(canvas, Moved(f, 4, 6), Solid(WithAlpha(pal::Navy(), 0.5f)), kRim + kOutline);
  for (const Field& f : placed) FillField(canvas, f, Solid(pal::Navy()), kRim + kOutline);
  for (const Field& f : placed) FillField(canvas, f, Solid(pal::GoldLight()), kRim);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const float b = baselines[i];
    const bool red = i % 2 == 0;
    // The gradient runs 12 pixels past the capitals at both ends because tilted corners reach
    // beyond the upright letter.
    const Paint fill = red ? GradientY3(b - kCap - 12, pal::RedLight(), b - kCap * 0.45f, pal::Red(), b + 12, pal::RedDeep())
                           : GradientY3(b - kCap - 12, pal::BlueLight(), b - kCap * 0.45f, pal::Blue(), b + 12, pal::BlueDeep());
    FillField(canvas, placed[i], fill);
    const float glossY = b - kCap * 0.58f;
    FillField(canvas, Intersect(Grow(placed[i], -3.0f), [glossY](float, float y) { return y - glossY; }),
              Solid(WithAlpha(pal::White(), 0.25f)));
  }

  // Tagline under the logo's right half: the performer stands at the left,
  // its head from x 140 to 230 and up to y 150.
  const TextShape tagline(fonts.bold, "CIRCUS  BALL  RIDER", TextSetting{17.0f, 1.0f, 2.0f});
  LetterCentred(canvas, tagline, 440, 196, 17, pal::GoldLight(), pal::Gold(), 2.5f);

  // Menu at the right: the bobbing cursor reaches x 418, the underline starts at 390.
  const TextShape start(fonts.bold, "START", TextSetting{34.0f, 1.0f, 1.0f});
  const TextShape exit(fonts.bold, "EXIT", TextSetting{34.0f, 1.0f, 1.0f});
  // InkAt lines up the visible left edges of both words at x 428, although S and E have different
  // side bearings.
  Letter(canvas, start, InkAt(start, 428), 314, 34, pal::White(), pal::Gold(), 3.0f);
  Letter(canvas, exit, InkAt(exit, 428), 414, 34, pal::White(), pal::Gold(), 3.0f);
  // The keys are not painted here: the game writes them as they are bound.
}

void PaintUnderline(Canvas& canvas, const Fonts&) {
  // With radius 4 the bar covers x 30 to 210 and y 4 to 12, the same rows as its gradient.
  const Field bar = Capsule({34, 8}, {206, 8}, 4.0f);
  OutlineStyle style;
  style.outline = 2.5f;
  style.outlineColour = pal::Navy();
  style.shadowDx = 2.0f;
  style.shadowDy = 2.5f;
  FillOutlined(canvas, bar, GradientY(4, pal::GoldLight(), 12, pal::Orange()), style);
  Sparkle(canvas, 216, 8, 7, pal::GoldLight());
}

void PaintWhiteOut(Canvas& canvas, const Fonts&) { canvas.Fill(pal::White()); }
void PaintBlackOut(Canvas& canvas, const Fonts&) { canvas.Fill(Hex(0x000000)); }
void PaintArrowLeft(Canvas& canvas, const Fonts&) { PaintArrow(canvas, false); }
void PaintArrowRight(Canvas& canvas, const Fonts&) { PaintArrow(canvas, true); }

void PaintStage1Name(Canvas& canvas, const Fonts& fonts) {
  PaintStageName(canvas, fonts, "STAGE 1", "Circus Ring", pal::RedLight(), pal::Red(), pal::RedDeep());
}
void PaintStage2Name(Canvas& canvas, const Fonts& fonts) {
  PaintStageName(canvas, fonts, "STAGE 2", "Forest Trail", pal::GreenLight(), pal::Green(), pal::GreenDeep());
}
void PaintStage3Name(Canvas& canvas, const Fonts& fonts) {
  PaintStageName(canvas, fonts, "STAGE 3", "Big Labyrinth", pal::PurpleLight(), pal::Purple(), pal::PurpleDeep());
}

void PaintFastestTimeLabel(Canvas& canvas, const Fonts& fonts) {
  // Its digits stand at rows 20..52 of this picture, from x 290 on.
  const TextShape text = FitText(fonts.bold, "FASTEST TIME", 19.0f, 186.0f, 0.5f);
  // Row 36 is the middle of the digits' rows 20 to 52. Half the capital height below it gives
  // baseline 45.5, so label and digits share a centre line.
  Letter(canvas, text, InkAt(text, 8), 36 + 9.5f, 19, pal::GoldLight(), pal::Orange(), 3.0f);
}

void PaintHighScoreLabel(Canvas& canvas, const Fonts& fonts) {
  // Its digits stand at rows 0..32 of this picture.
  const TextShape text = FitText(fonts.bold, "HIGH SCORE", 19.0f, 186.0f, 0.5f);
  // The same rule with the middle at row 16: the baseline is 25.5.
  Letter(canvas, text, InkAt(text, 8), 16 + 9.5f, 19, pal::GoldLight(), pal::Orange(), 3.0f);
}

void PaintNewRecord(Canvas& canvas, const Fonts& fonts) {
  // Drawn 10 pixels left of the screen edge; keep clear of the labels from screen x 230.
  const TextShape text = FitText(fonts.bold, "NEW RECORD!", 22.0f, 190.0f, 0.5f);
  // The sparkle spans x 14 to 34. The text's ink starts at 40 and its rim and outline reach back
  // to 35, so the two don't touch.
  Sparkle(canvas, 24, 36, 10, pal::GoldLight());
  Letter(canvas, text, InkAt(text, 40), 36 + 11, 22, pal::RedLight(), pal::RedDeep(), 3.0f, 2.0f);
}

void PaintClockDigits(Canvas& canvas, const Fonts& fonts) {
  PaintDigitSheet(canvas, fonts, pal::White(), pal::Sky(), true);
}

void PaintScoreDigits(Canvas& canvas, const Fonts& fonts) {
  PaintDigitSheet(canvas, fonts, pal::GoldLight(), pal::Orange(), false);
}

void PaintUiBack(Canvas& canvas, const Fonts&) {
  // The box is larger than the clip area on the left, right and bottom, so its rounded corners
  // fall outside and the visible 640x50 strip has straight edges.
  FillField(canvas, RoundBox(-20, 0, 660, 80, 12), GradientY(0, WithAlpha(Hex(0x2a3178), 0.92f), 50, WithAlpha(pal::NavyDeep(), 0.98f)),
            0.0f, PixelBox{0, 0, 640, 50});
}

void PaintUiBar(Canvas& canvas, const Fonts& fonts) {
  // Gold trim along the top edge of the bar.
  FillField(canvas, Capsule({-10, 2.5f}, {650, 2.5f}, 1.6f), Solid(pal::Gold()), 0.0f, PixelBox{0, 0, 640, 50});
  // Time: digits run from about x 95 to 205 in rows 10..42.
  const TextShape time(fonts.bold, "TIME", TextSetting{15.0f, 1.0f, 1.0f});
  // Baseline 33.5 centres the capitals on row 26, the middle of the digits' rows and the centre
  // line of the icons below.
  Letter(canvas, time, InkAt(time, 12), 26 + 7.5f, 15, pal::GoldLight(), pal::Orange(), 2.5f);
  // Counts end at x 330, 465 and 600; each icon sits left of its one or two digits.
  DrawMiniBallIcon(canvas, 262, 26, 34);
  DrawPinIcon(canvas, 398, 26, 36);
  DrawKnifeIcon(canvas, 532, 26, 36);
  // Thin dividers between the sections.
  for (float x : {229.0f, 361.0f, 496.0f}) {
    // From y 12 to 40, centred on row 26 like the icons.
    FillField(canvas, Capsule({x, 12}, {x, 40}, 1.0f), Solid(WithAlpha(pal::Gold(), 0.55f)));
  }
  Sparkle(canvas, 622, 26, 7, pal::GoldLight());
}

void PaintStartBanner(Canvas& canvas, const Fonts& fonts) {
  PaintBanner(canvas, fonts, "START!", pal::GoldLight(), pal::Orange());
}

void PaintGoalBanner(Canvas& canvas, const Fonts& fonts) {
  PaintBanner(canvas, fonts, "GOAL!", pal::RedLight(), pal::RedDeep());
}

void PaintResultTitle(Canvas& canvas, const Fonts& fonts) {
  const TextShape text = FitText(fonts.bold, "RESULT", 38.0f, 220.0f, 2.0f);
  LetterCentred(canvas, text, 128, 31, 38, pal::BlueLight(), pal::BlueDeep(), 3.5f, 2.5f);
  Sparkle(canvas, 14, 16, 8, pal::GoldLight());
  Sparkle(canvas, 242, 48, 8, pal::GoldLight());
}

void PaintTimeLabel(Canvas& canvas, const Fonts& fonts) {
  const TextShape text(fonts.bold, "TIME", TextSetting{18.0f, 1.0f, 1.0f});
  LetterCentred(canvas, text, 62, 16, 18, pal::White(), pal::Gold(), 2.5f);
}

void PaintScoreLabel(Canvas& canvas, const Fonts& fonts) {
  // Right-aligned: the total follows from about x 410 on screen.
  const TextShape text(fonts.bold, "SCORE", TextSetting{18.0f, 1.0f, 1.0f});
  // The ink ends at x 118; the 2.5-pixel outline and the 2.5-pixel shadow shift then reach 123 of
  // the 128 columns.
  Letter(canvas, text, 118 - text.InkRight(), 16 + 9, 18, pal::White(), pal::Gold(), 2.5f);
}

void PaintRowArrow(Canvas& canvas, const Fonts&) {
  TextLook look = StandardLook(pal::White(), pal::Gold(), 26, 20, 2.0f);
  look.shadowDx = 1.0f;
  look.shadowDy = 1.5f;
  DrawText(canvas, ArrowRight(0, 0, 32), look);
}

void PaintPlus(Canvas& canvas, const Fonts&) {
  // Joining the two arms before painting gives one outline around the plus; painted separately,
  // the second arm's outline would cross the first.
  const Field plus = Union(RoundBox(6, 13, 26, 19, 2), RoundBox(13, 6, 19, 26, 2));
  TextLook look = StandardLook(pal::GoldLight(), pal::Orange(), 26, 20, 2.0f);
  look.shadowDx = 1.0f;
  look.shadowDy = 1.5f;
  DrawText(canvas, plus, look);
}

void PaintRule(Canvas& canvas, const Fonts&) {
  // Only x 192..832 is on screen (screen x 0..640); the rule spans screen x 70..600.
  OutlineStyle style;
  style.outline = 2.0f;
  style.outlineColour = pal::Navy();
  style.shadowDx = 1.5f;
  style.shadowDy = 2.0f;
  // Subtracting 192 gives the screen position: the line runs from screen x 76 to 594, and the
  // turned squares below are centred on its ends at 70 and 600.
  FillOutlined(canvas, Capsule({268, 15}, {786, 15}, 2.5f), GradientY(12, pal::GoldLight(), 18, pal::Orange()), style);
  for (float x : {262.0f, 792.0f}) {
    FillOutlined(canvas, Rotated(RoundBox(x - 5, 10, x + 5, 20, 1.5f), x, 15, 45), Solid(pal::Red()), style);
  }
}

void PaintMiniBallIcon(Canvas& canvas, const Fonts&) { DrawMiniBallIcon(canvas, 32, 32, 64); }
void PaintPinIcon(Canvas& canvas, const Fonts&) { DrawPinIcon(canvas, 32, 32, 64); }
void PaintKnifeIcon(Canvas& canvas, const Fonts&) { DrawKnifeIcon(canvas, 32, 32, 64); }

void PaintSpeedLines(Canvas& canvas, const Fonts&) {
  // Lines radiate from (400, 300) across the drawn 800x600 region and leave the middle clear.
  Rng rng(0x5eed0001u);
  constexpr float kCx = 400.0f, kCy = 300.0f;
  constexpr int kLines = 84;
  for (int i = 0; i < kLines; ++i) {
    // A fixed seed gives the same picture on each run, but reordering the rng calls changes it.
    // Lines are 360 / 84, about 4.3 degrees apart; a jitter of at most 0.35 of that keeps
    // neighbours from swapping places.
    const float angle = (static_cast<float>(i) + rng.Range(-0.35f, 0.35f)) * 2.0f * std::numbers::pi_v<float> / kLines;
    const float dx = std::cos(angle), dy = std::sin(angle);
    // The region is wider than high: start further out sideways.
    const float reach = std::sqrt((dx * 400.0f) * (dx * 400.0f) + (dy * 300.0f) * (dy * 300.0f));
    // reach is 400 straight sideways and 300 straight up. Towards a corner, 500 pixels away, it is
    // about 367, and 1.45 times that is 532, so the outer end still lies beyond the region.
    const float r0 = reach * rng.Range(0.52f, 0.78f), r1 = reach * 1.45f;
    const float width = rng.Range(3.0f, 9.0f);
    const Point a{kCx + dx * r0, kCy + dy * r0};
    // (-dy, dx) is perpendicular to the line, so b1 and b2 sit either side of it and the outer end
    // is twice width across, 6 to 18 pixels.
    const Point b1{kCx + dx * r1 - dy * width, kCy + dy * r1 + dx * width};
    const Point b2{kCx + dx * r1 + dy * width, kCy + dy * r1 - dx * width};
    const Field wedge = Polygon({a, b1, b2});
    const float strength = rng.Range(0.35f, 0.6f);
    // Opacity rises from zero at r0 to full strength half a reach further out, so the line has no
    // hard inner end. Sideways with r0 at 240, the edge at 400 gets 160 / 200, or 80 % of
    // strength.
    const Paint paint = [=](float x, float y) {
      const float r = std::sqrt((x - kCx) * (x - kCx) + (y - kCy) * (y - kCy));
      return WithAlpha(pal::White(), strength * std::clamp((r - r0) / (reach * 0.5f), 0.0f, 1.0f));
    };
    const int bx0 = static_cast<int>(std::floor(std::min({a.x, b1.x, b2.x}))) - 2;
    const int bx1 = static_cast<int>(std::ceil(std::max({a.x, b1.x, b2.x}))) + 2;
    const int by0 = static_cast<int>(std::floor(std::min({a.y, b1.y, b2.y}))) - 2;
    const int by1 = static_cast<int>(std::ceil(std::max({a.y, b1.y, b2.y}))) + 2;
    // Filling only the wedge's bounds, with 2 pixels to spare, avoids testing the whole picture
    // for each line; the limits of 800 and 600 keep the rest of the canvas untouched.
    FillField(canvas, wedge, paint, 0.0f, PixelBox{std::max(0, bx0), std::max(0, by0), std::min(800, bx1), std::min(600, by1)});
  }
}

void PaintLeaf(Canvas& canvas, const Fonts&) {
  // A leaf in the top 128x128 (the bottom rows of the picture are never drawn).
  constexpr float kCx = 64.0f, kCy = 62.0f, kTilt = 32.0f;
  // Two circles of radius 56 with centres 56 apart overlap in a pointed lens 56 wide and about 97
  // high, with tips near y 13.5 and 110.5.
  const Field lens = Intersect(Circle(kCx - 28, kCy, 56), Circle(kCx + 28, kCy, 56));
  const Field stem = Capsule({kCx, kCy + 44}, {kCx + 2, kCy + 58}, 2.2f);
  // The parts are laid out upright and turned about the same point by the same angle, so stem,
  // veins and highlight stay in line with the leaf.
  const Field leaf = Rotated(lens, kCx, kCy, kTilt);
  const Field stemPlaced = Rotated(stem, kCx, kCy, kTilt);
  const Colour outline = Hex(0x5a3312);
  OutlineStyle style;
  style.outline = 2.5f;
  style.outlineColour = outline;
  style.shadowAlpha = 0.0f;
  // The stem starts at y 106, inside the lens, and goes down before the leaf, which then covers
  // the joint.
  FillOutlined(canvas, stemPlaced, Solid(Hex(0x9a5a22)), style);
  const Paint autumn = [](float x, float y) {
    // Green at one tip turning to gold and orange at the other.
    const float t = std::clamp(((x - 20.0f) * 0.5f + (y - 10.0f)) / 150.0f, 0.0f, 1.0f);
    // Both halves meet in the same gold at t 0.55, so no seam shows. At the leaf's centre (64,
    // 62), t is (22 + 52) / 150, about 0.49: nearly gold.
    return t < 0.55f ? Mix(Hex(0x6cbf3a), Hex(0xffc43a), t / 0.55f) : Mix(Hex(0xffc43a), Hex(0xe8641e), (t - 0.55f) / 0.45f);
  };
  FillOutlined(canvas, leaf, autumn, style);
  // Midrib and side veins.
  const Colour vein = WithAlpha(Hex(0x8a4a16), 0.75f);
  FillField(canvas, Rotated(Capsule({kCx, kCy - 40}, {kCx, kCy + 44}, 1.3f), kCx, kCy, kTilt), Solid(vein));
  for (int i = -2; i <= 2; ++i) {
    const float y = kCy + static_cast<float>(i) * 14.0f;
    // Veins shorten towards the tips: 20 pixels at the middle, then 16.5 and 13.
    const float len = 20.0f - std::abs(static_cast<float>(i)) * 3.5f;
    for (float side : {-1.0f, 1.0f}) {
      const Field v = Capsule({kCx, y + 6}, {kCx + side * len, y - 6}, 0.9f);
      // Clipping to the leaf shrunk by 3 pixels keeps the veins off its outline.
      FillField(canvas, Intersect(Rotated(v, kCx, kCy, kTilt), Grow(leaf, -3.0f)), Solid(vein));
    }
  }
  FillField(canvas, Intersect(Rotated(Ellipse(kCx - 12, kCy - 14, 6, 16), kCx, kCy, kTilt), leaf),
            Solid(WithAlpha(pal::White(), 0.25f)));
}

}  // namespace imagegen
