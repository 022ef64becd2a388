/*
 * Turns a line of text into a signed distance field, so letters can be outlined, grown and shaded
 * like any other shape. The TextShape constructor lays out the glyphs to find pen positions and
 * ink bounds, renders them enlarged into one coverage mask, and measures each cell's distance to
 * the mask's edge. Fields from At and CentredAt share ownership of the resulting Grid and so may
 * outlive the TextShape. The Font has to be loaded before the constructor runs, but is not needed
 * afterwards.
 */
#include "tools/imagegen/text.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

namespace imagegen {

namespace {

// Supersampling of the glyph masks the distance field is measured on.
constexpr int kSuper = 4;
// Room around the ink for outlines and shadows, in output pixels.
constexpr int kPadding = 14;

// One-dimensional squared distance transform (Felzenszwalb and Huttenlocher).
void DistanceTransform1D(const std::vector<double>& f, std::vector<double>& d, std::vector<int>& v,
                         std::vector<double>& z) {
  // Each f[p] stands for a parabola f[p] + (q - p)^2, and d receives their lower envelope. v lists
  // the parabolas on the envelope from left to right; v[k] is the lowest between z[k] and z[k +
  // 1]. f must not be empty, and z needs one entry more than f.
  const int n = static_cast<int>(f.size());
  const auto parabolaCut = [&f](int q, int p) {
    return ((f[q] + static_cast<double>(q) * q) - (f[p] + static_cast<double>(p) * p)) / (2.0 * (q - p));
  };
  int k = 0;
  v[0] = 0;
  z[0] = -std::numeric_limits<double>::infinity();
  z[1] = std::numeric_limits<double>::infinity();
  for (int q = 1; q < n; ++q) {
    double s = parabolaCut(q, v[k]);
    // The new parabola already wins where the last one starts, so the last one is lowest nowhere
    // and is dropped. The minus infinity in z[0] stops this before k goes negative, provided the
    // values in f are finite.
    while (s <= z[k]) {
      --k;
      s = parabolaCut(q, v[k]);
    }
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = std::numeric_limits<double>::infinity();
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < static_cast<double>(q)) ++k;
    const double dq = static_cast<double>(q - v[k]);
    d[q] = dq * dq + f[v[k]];
  }
}

// Squared distance from every cell to the nearest cell where `inside` is true.
std::vector<double> SquaredDistanceTo(const std::vector<unsigned char>& inside, int w, int h) {
  // Finite, because infinities would subtract to NaN in parabolaCut, yet above any real squared
  // distance: a 3 by 4 grid gives 196 against at most 13. With no cell inside, every result stays
  // at this value.
  const double far = 4.0 * (static_cast<double>(w) + h) * (static_cast<double>(w) + h);
  std::vector<double> grid(static_cast<std::size_t>(w) * h);
  for (std::size_t i = 0; i < grid.size(); ++i) grid[i] = inside[i] ? 0.0 : far;
  const int n = std::max(w, h);
  std::vector<double> f, d, z(n + 1);
  std::vector<int> v(n);
  f.resize(h);
  d.resize(h);
  // Columns first, then rows: a squared distance is dy^2 + dx^2, so the second pass can add the
  // horizontal part to the column results.
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) f[y] = grid[static_cast<std::size_t>(y) * w + x];
    DistanceTransform1D(f, d, v, z);
    for (int y = 0; y < h; ++y) grid[static_cast<std::size_t>(y) * w + x] = d[y];
  }
  f.resize(w);
  d.resize(w);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) f[x] = grid[static_cast<std::size_t>(y) * w + x];
    DistanceTransform1D(f, d, v, z);
    for (int x = 0; x < w; ++x) grid[static_cast<std::size_t>(y) * w + x] = d[x];
  }
  return grid;
}

}  // namespace

// info keeps pointing into bytes, so the buffer must stay alive and unchanged for as long as info
// is used.
struct Font::Impl {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

bool Font::Load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  impl_->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (impl_->bytes.empty()) return false;
  if (!stbtt_InitFont(&impl_->info, impl_->bytes.data(), stbtt_GetFontOffsetForIndex(impl_->bytes.data(), 0))) return false;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Font units count upwards from the baseline, so y1 is the top of the H. Without that glyph the
  // default of 1 stays.
  if (stbtt_GetCodepointBox(&impl_->info, 'H', &x0, &y0, &x1, &y1)) capHeightUnits_ = static_cast<float>(y1);
  loaded_ = true;
  return true;
}

const void* Font::Info() const { return &impl_->info; }

struct TextShape::Grid {
  int width = 0, height = 0;
  float originX = 0, originY = 0;  // output pixel position of the pen start within the grid
  std::vector<float> distance;     // signed, output pixels, at supersampled cell centres

  float Sample(float x, float y) const {
    // Distances belong to cell centres, hence the half cell taken off. With originX 14, x = 0
    // gives 55.5, halfway between cells 55 and 56.
    const float gx = (x + originX) * kSuper - 0.5f, gy = (y + originY) * kSuper - 0.5f;
    const float fx = std::floor(gx), fy = std::floor(gy);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    // Interpolation needs a right and a lower neighbour; beyond the grid the answer is the same
    // cap the constructor puts on stored distances.
    if (ix < 0 || iy < 0 || ix + 1 >= width || iy + 1 >= height) return static_cast<float>(kPadding);
    const float tx = gx - fx, ty = gy - fy;
    const float* row0 = &distance[static_cast<std::size_t>(iy) * width + ix];
    const float* row1 = row0 + width;
    const float top = row0[0] + (row0[1] - row0[0]) * tx;
    const float bottom = row1[0] + (row1[1] - row1[0]) * tx;
    return top + (bottom - top) * ty;
  }
};

namespace {
// Code points of a UTF-8 line; a broken sequence reads as U+FFFD.
std::vector<int> DecodeUtf8(const std::string& text) {
  std::vector<int> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The shift leaves the lead byte's payload bits: for C3 A9 the mask is 0x1F, giving 3, and
    // then 3 * 64 + 41 = 233.
    int cp = length == 1 ? byte : byte & (0x7F >> length);
    for (int k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(length);
  }
  return out;
}
}  // namespace

TextShape::TextShape(const Font& font, const std::string& text, TextSetting setting) {
  auto grid = std::make_shared<Grid>();
  const auto* info = static_cast<const stbtt_fontinfo*>(font.Info());
  const float scaleY = setting.capHeight / font.CapHeightUnits();
  const float scaleX = scaleY * setting.stretchX;
  capHeight_ = setting.capHeight;

  const std::vector<int> codepoints = DecodeUtf8(text);

  // Pen positions and ink bounds in output pixels.
  std::vector<float> penX;
  float pen = 0;
  float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
  for (std::size_t i = 0; i < codepoints.size(); ++i) {
    const int cp = codepoints[i];
    penX.push_back(pen);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBoxSubpixel(info, cp, scaleX, scaleY, 0, 0, &x0, &y0, &x1, &y1);
    // A space has an empty box: it moves the pen but must not widen the ink bounds.
    if (x1 > x0) {
      left = std::min(left, pen + static_cast<float>(x0));
      right = std::max(right, pen + static_cast<float>(x1));
      top = std::min(top, static_cast<float>(y0));
      bottom = std::max(bottom, static_cast<float>(y1));
    }
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(info, cp, &advance, &bearing);
    pen += static_cast<float>(advance) * scaleX + setting.spacing;
    if (i + 1 < codepoints.size()) {
      pen += static_cast<float>(stbtt_GetCodepointKernAdvance(info, cp, codepoints[i + 1])) * scaleX;
    }
  }
  if (left > right) left = right = top = bottom = 0;

  // Places the ink at least kPadding pixels from the grid's border: left = -1.5 gives an origin of
  // 16, so the ink starts at 14.5. Being whole, the origin also puts the baseline exactly on a
  // cell boundary.
  grid->originX = -std::floor(left) + kPadding;
  grid->originY = -std::floor(top) + kPadding;
  grid->width = static_cast<int>(std::ceil(right - left) + 2 * kPadding + 2) * kSuper;
  grid->height = static_cast<int>(std::ceil(bottom - top) + 2 * kPadding + 2) * kSuper;

  // Coverage of every glyph, rendered supersampled at its subpixel pen position.
  std::vector<unsigned char> coverage(static_cast<std::size_t>(grid->width) * grid->height, 0);
  std::vector<unsigned char> glyph;
  for (std::size_t i = 0; i < codepoints.size(); ++i) {
    const int cp = codepoints[i];
    const float gx = (penX[i] + grid->originX) * kSuper;
    // The fraction of a cell goes to the rasteriser, so letter spacing is not rounded. The box and
    // the bitmap must use the same scale and shift, or the glyph would not fit its buffer.
    const float shiftX = gx - std::floor(gx);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBoxSubpixel(info, cp, scaleX * kSuper, scaleY * kSuper, shiftX, 0, &x0, &y0, &x1, &y1);
    const int gw = x1 - x0, gh = y1 - y0;
    if (gw <= 0 || gh <= 0) continue;
    glyph.assign(static_cast<std::size_t>(gw) * gh, 0);
    stbtt_MakeCodepointBitmapSubpixel(info, glyph.data(), gw, gh, gw, scaleX * kSuper, scaleY * kSuper, shiftX, 0, cp);
    const int baseX = static_cast<int>(std::floor(gx)) + x0;
    const int baseY = static_cast<int>(grid->originY * kSuper) + y0;
    for (int y = 0; y < gh; ++y) {
      for (int x = 0; x < gw; ++x) {
        const int tx = baseX + x, ty = baseY + y;
        if (tx < 0 || ty < 0 || tx >= grid->width || ty >= grid->height) continue;
        unsigned char& c = coverage[static_cast<std::size_t>(ty) * grid->width + tx];
        // Glyph boxes can overlap, for instance after kerning; taking the maximum keeps one
        // letter's blank corner from erasing its neighbour.
        c = std::max(c, glyph[static_cast<std::size_t>(y) * gw + x]);
      }
    }
  }

  std::vector<unsigned char> inside(coverage.size()), outside(coverage.size());
  for (std::size_t i = 0; i < coverage.size(); ++i) {
    inside[i] = coverage[i] >= 128;
    outside[i] = !inside[i];
  }
  const std::vector<double> toInside = SquaredDistanceTo(inside, grid->width, grid->height);
  const std::vector<double> toOutside = SquaredDistanceTo(outside, grid->width, grid->height);
  grid->distance.resize(coverage.size());
  for (std::size_t i = 0; i < coverage.size(); ++i) {
    // Distances run to the centre of the nearest cell across the edge, while the edge itself lies
    // half a cell nearer. Two touching cells on either side get -0.5 and 0.5, or -0.125 and 0.125
    // output pixels.
    const float d = static_cast<float>(inside[i] ? -(std::sqrt(toOutside[i]) - 0.5) : std::sqrt(toInside[i]) - 0.5);
    // For text without ink the cap applies everywhere, so the whole field reads as outside.
    grid->distance[i] = std::min(d / kSuper, static_cast<float>(kPadding));
  }

  inkLeft_ = left;
  inkRight_ = right;
  inkTop_ = top;
  inkBottom_ = bottom;
  grid_ = std::move(grid);
}

Field TextShape::At(float x, float baseline) const {
  return [grid = grid_, x, baseline](float px, float py) { return grid->Sample(px - x, py - baseline); };
}

Field TextShape::CentredAt(float cx, float cy) const {
  // Horizontally the real ink is centred, not the pen advance. Vertically the baseline goes half a
  // capital height below cy: for cy 32 and height 26 it is 45, whatever letters the text holds.
  return At(cx - (inkLeft_ + inkRight_) * 0.5f, cy + capHeight_ * 0.5f);
}

}  // namespace imagegen
