#pragma once
#include <functional>
#include <vector>

#include "tools/imagegen/canvas.h"

namespace imagegen {

struct Point {
  float x = 0, y = 0;
};

// Signed distance in pixels from (x, y) to a shape's edge: negative inside.
using Field = std::function<float(float x, float y)>;
// Colour of a paint layer at a pixel.
using Paint = std::function<Colour(float x, float y)>;

// A pixel rectangle [x0, x1) x [y0, y1) to which painting is limited.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 1 << 20, y1 = 1 << 20;
};

Field Circle(float cx, float cy, float radius);
Field Ellipse(float cx, float cy, float rx, float ry);
Field RoundBox(float x0, float y0, float x1, float y1, float cornerRadius);
Field Capsule(Point a, Point b, float radius);
// A closed polygon, corners in either winding order.
Field Polygon(std::vector<Point> corners);
Field Star(float cx, float cy, float outerRadius, float innerRadius, int points, float rotationDeg);

Field Union(Field a, Field b);
Field Intersect(Field a, Field b);
Field Subtract(Field a, Field b);
Field Grow(Field f, float amount);
Field Moved(Field f, float dx, float dy);
// Rotates a shape about (cx, cy) by degrees (clockwise on screen, y down).
Field Rotated(Field f, float cx, float cy, float degrees);
// Scales a shape about (cx, cy).
Field Scaled(Field f, float cx, float cy, float factor);

Paint Solid(Colour c);
// Vertical gradient from c0 at y0 to c1 at y1.
Paint GradientY(float y0, Colour c0, float y1, Colour c1);
// Three-stop vertical gradient.
Paint GradientY3(float y0, Colour c0, float y1, Colour c1, float y2, Colour c2);
// Radial gradient about (cx, cy).
Paint GradientRadial(float cx, float cy, float r0, Colour c0, float r1, Colour c1);

// Paints a shape, grown by `grow` pixels, with an anti-aliased edge.
void FillField(Canvas& canvas, const Field& field, const Paint& paint, float grow = 0.0f, PixelBox box = {});

// The usual toy look of a shape: soft drop shadow, dark outline, the fill.
struct OutlineStyle {
  float outline = 3.0f;
  Colour outlineColour{};
  float shadowDx = 3.0f, shadowDy = 3.0f;
  float shadowAlpha = 0.45f;
};
void FillOutlined(Canvas& canvas, const Field& field, const Paint& fill, const OutlineStyle& style, PixelBox box = {});

}  // namespace imagegen
