#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/imagegen/images.h"
#include "tools/imagegen/palette.h"

namespace imagegen {

namespace {

namespace pal = palette;

OutlineStyle Outlined(float outline, float shadowAlpha = 0.0f) {
  OutlineStyle style;
  style.outline = outline;
  style.outlineColour = pal::Navy();
  style.shadowAlpha = shadowAlpha;
  style.shadowDx = 2.0f;
  style.shadowDy = 2.5f;
  return style;
}

// A glow for additive drawing on black: white core, tinted halo, four long rays, a few sparkles.
// Everything fades to pure black well inside the border, so the quad's edge never shows.
void PaintGlow(Canvas& canvas, Colour tint, unsigned seed) {
  constexpr float kC = 64.0f;
  Rng rng(seed);
  struct Twinkle {
    float x, y, size;
  };
  Twinkle twinkles[7];
  for (int i = 0; i < 7; ++i) {
    const float angle = (static_cast<float>(i) / 7.0f + rng.Range(-0.04f, 0.04f)) * 2.0f * std::numbers::pi_v<float>;
    const float r = rng.Range(24.0f, 40.0f);
    twinkles[i] = {kC + r * std::cos(angle), kC + r * std::sin(angle), rng.Range(3.0f, 6.5f)};
  }
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - kC, dy = static_cast<float>(y) + 0.5f - kC;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float window = r < 62.0f ? (1.0f - (r / 62.0f) * (r / 62.0f)) : 0.0f;
      const float fade = window * window;
      const float core = std::exp(-(r * r) / (9.0f * 9.0f));
      const float halo = 0.75f * std::exp(-(r * r) / (24.0f * 24.0f)) + 0.22f * std::exp(-(r * r) / (46.0f * 46.0f));
      // Four rays along the axes and four shorter ones on the diagonals.
      const float ax = std::abs(dx), ay = std::abs(dy);
      const float rayAxis = std::exp(-(ay * ay) / 2.0f) * std::exp(-ax / 26.0f) + std::exp(-(ax * ax) / 2.0f) * std::exp(-ay / 26.0f);
      const float u = (dx + dy) * 0.7071f, v = (dx - dy) * 0.7071f;
      const float rayDiag = 0.6f * (std::exp(-(v * v) / 1.5f) * std::exp(-std::abs(u) / 14.0f) +
                                    std::exp(-(u * u) / 1.5f) * std::exp(-std::abs(v) / 14.0f));
      float twinkle = 0.0f;
      for (const Twinkle& t : twinkles) {
        const float tx = std::abs(static_cast<float>(x) + 0.5f - t.x), ty = std::abs(static_cast<float>(y) + 0.5f - t.y);
        twinkle += std::exp(-(tx * tx + ty * ty) / 2.0f) +
                   0.8f * (std::exp(-(ty * ty) / 0.6f) * std::exp(-tx / (t.size * 0.35f)) +
                           std::exp(-(tx * tx) / 0.6f) * std::exp(-ty / (t.size * 0.35f)));
      }
      const float white = std::min(1.0f, core + 0.55f * (rayAxis + rayDiag) + 0.5f * twinkle) * fade;
      const float tinted = std::min(1.0f, halo + 0.5f * (rayAxis + rayDiag) + 0.6f * twinkle) * fade;
      canvas.AddLight(x, y, tint.r * tinted + white * (1.0f - tint.r * tinted),
                      tint.g * tinted + white * (1.0f - tint.g * tinted), tint.b * tinted + white * (1.0f - tint.b * tinted));
    }
  }
}

}  // namespace

void PaintStartSign(Canvas& canvas, const Fonts& fonts) {
  // Opaque: a yellow banner with checkered edges like a start line.
  canvas.Fill(pal::Gold());
  FillField(canvas, RoundBox(-10, -10, 138, 74, 0), GradientY(8, pal::GoldLight(), 56, pal::Orange()));
  for (int row : {0, 56}) {
    for (int i = 0; i < 16; ++i) {
      for (int j = 0; j < 2; ++j) {
        const bool dark = (i + j) % 2 == 0;
        const Colour c = dark ? pal::Navy() : pal::White();
        for (int y = row + j * 4; y < row + j * 4 + 4; ++y) {
          for (int x = i * 8; x < i * 8 + 8; ++x) canvas.Blend(x, y, c, 1.0f);
        }
      }
    }
  }
  const TextShape text = FitText(fonts.bold, "START", 26.0f, 110.0f, 2.0f);
  TextLook look = StandardLook(pal::RedLight(), pal::RedDeep(), 32 + 13, 26, 2.5f, 2.0f);
  look.shadowDx = 1.5f;
  look.shadowDy = 2.0f;
  DrawText(canvas, text.CentredAt(64, 32), look);
}

void PaintSplitBanner(Canvas& canvas, const Fonts& fonts) {
  // Hung across a corridor 30 to 60 wide and 2.5 high, the picture is seen up
  // to about 1.5 times wider than it is drawn: letters and marks are drawn
  // that much narrower, so they look their own shape on the course.
  constexpr float kNarrow = 0.7f;
  const float w = static_cast<float>(canvas.Width()), cx = w * 0.5f;
  auto narrowed = [cx](Field f) {
    return Field([f, cx](float x, float y) { return f(cx + (x - cx) / kNarrow, y); });
  };
  // Opaque: the start sign's gold with a two-row checkered band along each edge.
  canvas.Fill(pal::Gold());
  FillField(canvas, RoundBox(-10, -10, w + 10, 74, 0), GradientY(14, pal::GoldLight(), 50, pal::Orange()));
  constexpr int kCellW = 5, kCellH = 7;
  for (int row : {0, 64 - 2 * kCellH}) {
    for (int x = 0; x < canvas.Width(); ++x) {
      for (int y = row; y < row + 2 * kCellH; ++y) {
        const bool dark = (x / kCellW + (y - row) / kCellH) % 2 == 0;
        canvas.Blend(x, y, dark ? pal::Navy() : pal::White(), 1.0f);
      }
    }
  }
  for (float y : {2.0f * kCellH, 64.0f - 2.0f * kCellH}) {
    FillField(canvas, RoundBox(-10, y - 1.0f, w + 10, y + 1.0f, 0), Solid(pal::Navy()));
  }
  // The word in the middle and once more towards each end, which is what
  // still shows from close by or at an angle; stars between.
  constexpr float kCap = 28.0f, kRepeat = 340.0f;
  const TextShape text(fonts.bold, "SPLIT", TextSetting{kCap, 1.0f, 4.0f});
  TextLook look = StandardLook(pal::BlueLight(), pal::BlueDeep(), 32 + kCap * 0.5f, kCap, 3.0f, 2.0f);
  look.shadowDx = 1.5f;
  look.shadowDy = 2.0f;
  for (float at : {-kRepeat, 0.0f, kRepeat}) DrawText(canvas, narrowed(text.CentredAt(cx + at, 32)), look);
  for (float at : {-kRepeat * 1.5f, -kRepeat * 0.5f, kRepeat * 0.5f, kRepeat * 1.5f}) {
    const Field star = narrowed(Star(cx + at, 32, 12, 5.0f, 5, 0));
    FillField(canvas, star, Solid(pal::Navy()), 2.5f);
    FillField(canvas, star, GradientY(20, pal::RedLight(), 44, pal::RedDeep()));
  }
}

void PaintUpSign(Canvas& canvas, const Fonts&) {
  // A cut-out arrow pointing to the top of the picture, with nothing around
  // it: seen close up, the course still shows through the rest of the sign.
  std::vector<Point> arrow = {{64, 18}, {102, 60}, {79, 60}, {79, 108}, {49, 108}, {49, 60}, {26, 60}};
  const Field shape = Grow(Polygon(arrow), 2.5f);
  FillField(canvas, Grow(shape, 9.0f), Solid(pal::Navy()));
  FillField(canvas, Grow(shape, 6.5f), Solid(pal::White()));
  FillOutlined(canvas, shape, GradientY(18, pal::RedLight(), 108, pal::RedDeep()), Outlined(3.0f, 0.3f));
  FillField(canvas, Intersect(Grow(shape, -4.0f), [](float x, float) { return x - 60.0f; }),
            Solid(WithAlpha(pal::White(), 0.22f)));
}

void PaintShadow(Canvas& canvas, const Fonts&) {
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - 32.0f, dy = static_cast<float>(y) + 0.5f - 32.0f;
      const float t = std::min(1.0f, std::sqrt(dx * dx + dy * dy) / 31.0f);
      const float a = 0.85f * (1.0f - t * t) * (1.0f - t * t);
      canvas.Blend(x, y, Hex(0x0b0b1c, a), 1.0f);
    }
  }
}

void PaintMiniBallGlow(Canvas& canvas, const Fonts&) { PaintGlow(canvas, Hex(0xffb02e), 0xa11ce001u); }
void PaintPinGlow(Canvas& canvas, const Fonts&) { PaintGlow(canvas, Hex(0x3fb4ff), 0xa11ce002u); }
void PaintKnifeGlow(Canvas& canvas, const Fonts&) { PaintGlow(canvas, Hex(0xff4fd0), 0xa11ce003u); }

void PaintAudience(Canvas& canvas, const Fonts&) {
  // A cheering spectator facing the viewer, arms up.
  const OutlineStyle line = Outlined(2.5f);
  const Colour trousers = Hex(0x2d3e9c);
  for (float side : {-1.0f, 1.0f}) {
    FillOutlined(canvas, Capsule({64 + side * 10, 92}, {64 + side * 12, 112}, 7.0f), Solid(trousers), line);
    FillOutlined(canvas, Ellipse(64 + side * 15, 118, 10, 5.5f), Solid(pal::Navy()), line);
  }
  for (float side : {-1.0f, 1.0f}) {
    FillOutlined(canvas, Capsule({64 + side * 17, 66}, {64 + side * 36, 30}, 6.0f), Solid(pal::Gold()), line);
  }
  const Field body = RoundBox(42, 58, 86, 100, 14);
  FillOutlined(canvas, body, GradientY(58, pal::RedLight(), 100, pal::RedDeep()), line);
  FillField(canvas, Intersect(Grow(body, -1.0f), [](float, float y) { return std::abs(std::fmod(y - 58.0f, 12.0f) - 6.0f) - 2.0f; }),
            Solid(WithAlpha(pal::White(), 0.85f)));
  FillField(canvas, Intersect(Grow(body, -1.0f), [](float, float y) { return y - 64.0f; }), Solid(pal::Red()));
  for (float side : {-1.0f, 1.0f}) {
    FillOutlined(canvas, Circle(64 + side * 38, 26, 7.5f), Solid(pal::Skin()), line);
  }
  // Head, hair, face.
  FillOutlined(canvas, Circle(64, 38, 20), GradientY(18, Hex(0xffe0c0), 58, Hex(0xf4b98a)), line);
  const Field hair = Intersect(Circle(64, 37, 21), [](float x, float y) {
    return y - (26.0f + 3.0f * std::cos((x - 64.0f) * 0.45f));
  });
  FillField(canvas, hair, Solid(pal::Brown()));
  FillField(canvas, Circle(64, 16, 5), Solid(pal::Navy()), 1.5f);
  FillField(canvas, Circle(64, 16, 5), Solid(pal::Gold()));
  for (float side : {-1.0f, 1.0f}) {
    FillField(canvas, Ellipse(64 + side * 7, 37, 2.6f, 3.6f), Solid(pal::Navy()));
    FillField(canvas, Circle(64 + side * 12, 45, 4), Solid(WithAlpha(Hex(0xff7a8a), 0.55f)));
  }
  const Field mouth = Intersect(Circle(64, 44, 8), [](float, float y) { return 44.5f - y; });
  FillField(canvas, mouth, Solid(pal::Navy()), 1.0f);
  FillField(canvas, mouth, Solid(Hex(0xd83a4a)));
}

}  // namespace imagegen
