/*
 * Draws the ball, pin and knife icons at any centre and size. Each is laid out in design units as
 * fields that are negative inside the shape, tilted there if need be, and only then carried to the
 * canvas by Frame. Fills run from back to front, so their order decides what covers what.
 */
#include "tools/imagegen/icons.h"

#include <algorithm>

#include "tools/imagegen/palette.h"
#include "tools/imagegen/shapes.h"

namespace imagegen {

namespace {

// Maps the 64-unit design square onto the canvas.
struct Frame {
  // Canvas centre and pixels per design unit. At size 128, s is 2, and design point (40, 32) lands
  // 16 pixels right of cx.
  float cx, cy, s;
  Point P(float x, float y) const { return {cx + (x - 32.0f) * s, cy + (y - 32.0f) * s}; }
  float L(float v) const { return v * s; }
  // A design-space field placed on the canvas.
  Field Place(Field design) const {
    // Scaling about (32, 32) leaves the design's centre in place, so the move then brings it
    // exactly to (cx, cy). Moving first would scale about the wrong point.
    return Moved(Scaled(std::move(design), 32.0f, 32.0f, s), cx - 32.0f, cy - 32.0f);
  }
  OutlineStyle Style(float outline) const {
    OutlineStyle style;
    // Keeps the outline visible on small icons: at size 24 a 3-unit outline would be 1.125 pixels,
    // and 1.2 is used.
    style.outline = std::max(1.2f, L(outline));
    style.outlineColour = palette::Navy();
    style.shadowDx = L(1.5f);
    style.shadowDy = L(2.0f);
    style.shadowAlpha = 0.35f;
    return style;
  }
};

}  // namespace

void DrawMiniBallIcon(Canvas& canvas, float cx, float cy, float size) {
  const Frame f{cx, cy, size / 64.0f};
  const Field ball = f.Place(Circle(32, 32, 24));
  const Point c = f.P(32, 32);
  FillOutlined(canvas, ball, GradientRadial(c.x - f.L(8), c.y - f.L(8), 0, palette::RedLight(), f.L(30), palette::RedDeep()),
               f.Style(3.0f));
  // A white band across the ball and a gold star on it.
  const Field band = f.Place(Intersect(Circle(32, 32, 24), [](float x, float y) {
    // Negative within 7 units above or below a slanting line through the centre: at x = 32 the
    // band covers y 25 to 39. Intersecting with the ball's own circle stops it at the rim.
    return std::abs((y - 32.0f) + (x - 32.0f) * 0.35f) - 7.0f;
  }));
  FillField(canvas, band, GradientRadial(c.x - f.L(8), c.y - f.L(8), 0, palette::White(), f.L(30), palette::Sky()));
  // The same star, widened and painted first, leaves a navy rim around the gold one.
  FillField(canvas, f.Place(Star(32, 32, 9, 4, 5, -12)), Solid(palette::Navy()), f.L(1.2f));
  FillField(canvas, f.Place(Star(32, 32, 9, 4, 5, -12)), Solid(palette::Gold()));
  FillField(canvas, f.Place(Ellipse(23, 20, 6, 3.5f)), Solid(WithAlpha(palette::White(), 0.7f)));
}

void DrawPinIcon(Canvas& canvas, float cx, float cy, float size) {
  const Frame f{cx, cy, size / 64.0f};
  const float tilt = 28.0f;
  const Field body = Union(Union(Ellipse(32, 22, 10, 16), Capsule({32, 30}, {32, 52}, 4.0f)), Circle(32, 56, 5.5f));
  const Field club = f.Place(Rotated(body, 32, 32, tilt));
  // The colours run straight down the canvas and do not tilt with the club.
  FillOutlined(canvas, club, GradientY(f.P(0, 8).y, palette::White(), f.P(0, 60).y, palette::Cream()), f.Style(3.0f));
  // Red stripes around the club.
  const Field stripes = Intersect(Ellipse(32, 22, 10, 16), [](float, float y) {
    // The smaller of two distances joins two stripes, y 12.4 to 17.6 and 23.4 to 28.6.
    return std::min(std::abs(y - 15.0f) - 2.6f, std::abs(y - 26.0f) - 2.6f);
  });
  // The same pivot and tilt as the club keep the stripes on it.
  FillField(canvas, f.Place(Rotated(stripes, 32, 32, tilt)), Solid(palette::Red()));
  FillField(canvas, f.Place(Rotated(Circle(32, 56, 5.5f), 32, 32, tilt)), Solid(palette::Red()));
  FillField(canvas, f.Place(Rotated(Ellipse(28, 16, 3, 6), 32, 32, tilt)), Solid(WithAlpha(palette::White(), 0.8f)));
}

void DrawKnifeIcon(Canvas& canvas, float cx, float cy, float size) {
  const Frame f{cx, cy, size / 64.0f};
  const float tilt = 40.0f;
  const Field blade = Polygon({{32, 3}, {38.5f, 15}, {38.5f, 38}, {25.5f, 38}, {25.5f, 15}});
  const Field guard = RoundBox(19, 37, 45, 43.5f, 3);
  const Field handle = RoundBox(28, 42, 36, 56, 2.5f);
  const Field pommel = Circle(32, 58, 4.2f);
  // The tilt comes before Place because its pivot is in design units; sharing it keeps the parts
  // fitted together.
  const auto place = [&](const Field& design) { return f.Place(Rotated(design, 32, 32, tilt)); };
  const OutlineStyle style = f.Style(2.5f);
  OutlineStyle noShadow = style;
  // A shadow on each part would fall on the parts already painted.
  noShadow.shadowAlpha = 0.0f;
  // One shadow and outline for the whole knife, then the parts.
  const Field whole = place(Union(Union(blade, guard), Union(handle, pommel)));
  FillField(canvas, Moved(whole, style.shadowDx, style.shadowDy), Solid(WithAlpha(style.outlineColour, 0.35f)), style.outline);
  FillField(canvas, whole, Solid(style.outlineColour), style.outline);
  // Only the y values are used. Blade and handle share this span, so their shading runs over the
  // length of the knife.
  const Point top = f.P(20, 10), bottom = f.P(44, 54);
  FillField(canvas, place(blade), GradientY(top.y, palette::White(), bottom.y, Hex(0x8f9bb0)));
  FillField(canvas, place(Capsule({32, 10}, {32, 35}, 1.2f)), Solid(WithAlpha(palette::White(), 0.9f)));
  FillOutlined(canvas, place(handle), GradientY(top.y, palette::RedLight(), bottom.y, palette::RedDeep()), noShadow);
  // Painted after blade and handle, the guard hides both joints: it spans y 37 to 43.5, while the
  // blade ends at 38 and the handle starts at 42.
  FillOutlined(canvas, place(guard), Solid(palette::Gold()), noShadow);
  FillOutlined(canvas, place(pommel), Solid(palette::Gold()), noShadow);
}

}  // namespace imagegen
