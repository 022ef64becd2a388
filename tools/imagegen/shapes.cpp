/*
 * Builds 2D shapes as closures giving the signed pixel distance to an edge, and rasterises them by
 * turning that distance into coverage. Primitives make a Field, the combining and transforming
 * functions wrap Fields in new ones, and FillField evaluates the whole nest once per pixel centre
 * of the clipped box. Closures own what they capture, so a Field can outlive the arguments it was
 * built from.
 */
#include "tools/imagegen/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace imagegen {

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

}  // namespace

Field Circle(float cx, float cy, float radius) {
  return [=](float x, float y) { return Length(x - cx, y - cy) - radius; };
}

Field Ellipse(float cx, float cy, float rx, float ry) {
  // Close to the true distance near the edge, which is all the anti-aliasing needs.
  return [=](float x, float y) {
    const float px = (x - cx) / rx, py = (y - cy) / ry;
    const float k0 = Length(px, py);
    const float k1 = Length(px / rx, py / ry);
    // At the centre k0 and k1 are both zero and the quotient would be undefined; the nearest edge
    // is the smaller radius away.
    if (k1 <= 0.0f) return -std::min(rx, ry);
    return k0 * (k0 - 1.0f) / k1;
  };
}

Field RoundBox(float x0, float y0, float x1, float y1, float cornerRadius) {
  const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
  // Half sizes of the box left after taking the corner radius off each side; the radius subtracted
  // from the distance below puts it back as rounding. A 10 by 10 box with radius 2 keeps 3, and
  // its centre gives 0 - 3 - 2 = -5.
  const float hx = (x1 - x0) * 0.5f - cornerRadius, hy = (y1 - y0) * 0.5f - cornerRadius;
  return [=](float x, float y) {
    const float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - cornerRadius;
  };
}

Field Capsule(Point a, Point b, float radius) {
  return [=](float x, float y) {
    const float px = x - a.x, py = y - a.y, bx = b.x - a.x, by = b.y - a.y;
    const float len2 = bx * bx + by * by;
    // Closest position along the segment, 0 at a and 1 at b. When both ends coincide it stays 0
    // and the capsule becomes a circle.
    const float h = len2 > 0.0f ? std::clamp((px * bx + py * by) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(px - bx * h, py - by * h) - radius;
  };
}

Field Polygon(std::vector<Point> v) {
  return [v = std::move(v)](float x, float y) {
    const std::size_t n = v.size();
    float d = (x - v[0].x) * (x - v[0].x) + (y - v[0].y) * (y - v[0].y);
    float s = 1.0f;
    for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
      const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
      const float wx = x - v[i].x, wy = y - v[i].y;
      const float h = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
      const float bx = wx - ex * h, by = wy - ey * h;
      d = std::min(d, bx * bx + by * by);
      const bool c1 = y >= v[i].y, c2 = y < v[j].y, c3 = ex * wy > ey * wx;
      // Flips the sign for each edge that a horizontal ray from the point crosses, upward or
      // downward, so winding order does not matter. Counting only one end of an edge keeps a
      // shared corner from flipping it twice.
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
  };
}

Field Star(float cx, float cy, float outerRadius, float innerRadius, int points, float rotationDeg) {
  std::vector<Point> corners;
  for (int i = 0; i < points * 2; ++i) {
    // The -90 makes an unrotated star point up, as y grows downwards.
    const float angle = (rotationDeg - 90.0f) * kRadiansPerDegree + std::numbers::pi_v<float> * i / points;
    const float r = i % 2 == 0 ? outerRadius : innerRadius;
    corners.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
  }
  return Polygon(std::move(corners));
}

Field Union(Field a, Field b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Field Intersect(Field a, Field b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Field Subtract(Field a, Field b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Field Grow(Field f, float amount) {
  return [f = std::move(f), amount](float x, float y) { return f(x, y) - amount; };
}

Field Moved(Field f, float dx, float dy) {
  return [f = std::move(f), dx, dy](float x, float y) { return f(x - dx, y - dy); };
}

Field Rotated(Field f, float cx, float cy, float degrees) {
  const float c = std::cos(degrees * kRadiansPerDegree), s = std::sin(degrees * kRadiansPerDegree);
  return [f = std::move(f), cx, cy, c, s](float x, float y) {
    const float dx = x - cx, dy = y - cy;
    return f(cx + dx * c + dy * s, cy - dx * s + dy * c);
  };
}

Field Scaled(Field f, float cx, float cy, float factor) {
  return [f = std::move(f), cx, cy, factor](float x, float y) {
    // Multiplying by factor brings the result back to pixels; without it a shape scaled by 2 would
    // get an edge blurred over two pixels. factor must be positive.
    return f(cx + (x - cx) / factor, cy + (y - cy) / factor) * factor;
  };
}

Paint Solid(Colour c) {
  return [c](float, float) { return c; };
}

Paint GradientY(float y0, Colour c0, float y1, Colour c1) {
  return [=](float, float y) { return Mix(c0, c1, (y - y0) / (y1 - y0)); };
}

Paint GradientY3(float y0, Colour c0, float y1, Colour c1, float y2, Colour c2) {
  return [=](float, float y) {
    return y < y1 ? Mix(c0, c1, (y - y0) / (y1 - y0)) : Mix(c1, c2, (y - y1) / (y2 - y1));
  };
}

Paint GradientRadial(float cx, float cy, float r0, Colour c0, float r1, Colour c1) {
  return [=](float x, float y) { return Mix(c0, c1, (Length(x - cx, y - cy) - r0) / (r1 - r0)); };
}

void FillField(Canvas& canvas, const Field& field, const Paint& paint, float grow, PixelBox box) {
  const int x0 = std::max(0, box.x0), y0 = std::max(0, box.y0);
  const int x1 = std::min(canvas.Width(), box.x1), y1 = std::min(canvas.Height(), box.y1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      // With no grow, distance -0.5 gives full coverage, 0 gives half and 0.5 gives none, so the
      // edge ramp is one pixel wide.
      const float coverage = std::clamp(0.5f - (field(px, py) - grow), 0.0f, 1.0f);
      if (coverage > 0.0f) canvas.Blend(x, y, paint(px, py), coverage);
    }
  }
}

void FillOutlined(Canvas& canvas, const Field& field, const Paint& fill, const OutlineStyle& style, PixelBox box) {
  // Painted back to front. The outline is the whole shape grown, not a ring, so the fill has to
  // come last to leave just a border showing; the shadow is grown equally to match the outlined
  // silhouette.
  if (style.shadowAlpha > 0.0f) {
    FillField(canvas, Moved(field, style.shadowDx, style.shadowDy), Solid(WithAlpha(style.outlineColour, style.shadowAlpha)),
              style.outline, box);
  }
  if (style.outline > 0.0f) FillField(canvas, field, Solid(style.outlineColour), style.outline, box);
  FillField(canvas, field, fill, 0.0f, box);
}

}  // namespace imagegen
