/*
 * Records which parts of a picture have alpha 0 and tells whether a given rectangle of it is
 * wholly clear. Build marks each 16-texel cell that holds any nonzero alpha and sums the marks
 * into a table, from which ClearAround answers with four lookups however large the rectangle. A
 * map without a clear cell stays empty and answers false. LargestClearRect does not use the map:
 * it takes any grid of clear flags.
 */
#include "platform/sdl/clear_texels.h"

#include <algorithm>
#include <cmath>

void ClearTexelMap::Build(const Image& image) {
  *this = ClearTexelMap{};
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
    return;
  }
  // Rounded up, so that a picture 20 texels wide gets two cells, the second only partly filled.
  const int cellsX = (image.width + kCell - 1) / kCell;
  const int cellsY = (image.height + kCell - 1) / kCell;
  std::vector<std::uint8_t> ink(static_cast<std::size_t>(cellsX) * cellsY, 0);
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* row = image.rgba.data() + static_cast<std::size_t>(y) * image.width * 4;
    for (int x = 0; x < image.width; ++x) {
      if (row[4 * x + 3] != 0) ink[static_cast<std::size_t>(y / kCell) * cellsX + x / kCell] = 1;
    }
  }
  if (std::find(ink.begin(), ink.end(), 0) == ink.end()) return;  // no clear cell
  width_ = image.width;
  height_ = image.height;
  cellsX_ = cellsX;
  cellsY_ = cellsY;
  const int stride = cellsX + 1;
  inkBefore_.assign(static_cast<std::size_t>(stride) * (cellsY + 1), 0);
  for (int cy = 0; cy < cellsY; ++cy) {
    for (int cx = 0; cx < cellsX; ++cx) {
      // Inked cells above and to the left, this one included: the sums above and left overlap in
      // the diagonal one, which is taken off once. Row 0 and column 0 stay 0, so the first cells
      // need no special case.
      inkBefore_[static_cast<std::size_t>(cy + 1) * stride + cx + 1] =
          ink[static_cast<std::size_t>(cy) * cellsX + cx] + inkBefore_[static_cast<std::size_t>(cy) * stride + cx + 1] +
          inkBefore_[static_cast<std::size_t>(cy + 1) * stride + cx] - inkBefore_[static_cast<std::size_t>(cy) * stride + cx];
    }
  }
}

bool ClearTexelMap::ClearAround(float s0, float t0, float s1, float t1) const {
  if (Empty()) return false;
  const float lowS = std::floor(std::min(s0, s1) - kReach);
  const float lowT = std::floor(std::min(t0, t1) - kReach);
  const float highS = std::floor(std::max(s0, s1) + kReach);
  const float highT = std::floor(std::max(t0, t1) + kReach);
  // A reach past the edge would meet the sampler's wrapping or clamping.
  if (!(lowS >= 0.0f && lowT >= 0.0f && highS < static_cast<float>(width_) &&
        highT < static_cast<float>(height_))) {
    // Written as a negation so that a NaN bound fails too; the casts below see only values inside
    // the picture.
    return false;
  }
  const int cx0 = static_cast<int>(lowS) / kCell;
  const int cy0 = static_cast<int>(lowT) / kCell;
  // The end is exclusive: s from 40 to 50 reaches 38 to 52, which is cells 2 and 3, so cx0 is 2
  // and cx1 is 4.
  const int cx1 = static_cast<int>(highS) / kCell + 1;
  const int cy1 = static_cast<int>(highT) / kCell + 1;
  const int stride = cellsX_ + 1;
  const auto at = [&](int cx, int cy) { return inkBefore_[static_cast<std::size_t>(cy) * stride + cx]; };
  // Unsigned, so a step in between may wrap, but the total comes out right.
  return at(cx1, cy1) - at(cx0, cy1) - at(cx1, cy0) + at(cx0, cy0) == 0;
}

// Row by row, the height of clear cells standing on each column, and the
// widest span under each height (the histogram method): linear in the cells.
CellRect LargestClearRect(const std::vector<std::uint8_t>& clear, int width, int height,
                          std::vector<int>& scratch) {
  CellRect best;
  if (width <= 0 || height <= 0 || clear.size() < static_cast<std::size_t>(width) * height) return best;
  const std::size_t columns = static_cast<std::size_t>(width) + 1;
  scratch.assign(2 * columns, 0);
  int* standing = scratch.data();
  int* open = scratch.data() + columns;  // a stack of column indices
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      standing[x] = clear[static_cast<std::size_t>(y) * width + x] != 0 ? standing[x] + 1 : 0;
    }
    standing[width] = 0;  // closes every span at the row's end
    int opened = 0;
    for (int x = 0; x <= width; ++x) {
      // A column is closed by the first one no taller. Of equal heights the last gets the whole
      // span: with 2, 2 and the closing 0, column 0 yields area 2, then column 1 starts at left 0
      // and yields 4.
      while (opened > 0 && standing[open[opened - 1]] >= standing[x]) {
        const int tall = standing[open[--opened]];
        const int left = opened == 0 ? 0 : open[opened - 1] + 1;
        const CellRect found{left, y + 1 - tall, x, y + 1};
        if (tall > 0 && found.Area() > best.Area()) best = found;
      }
      open[opened++] = x;
    }
  }
  return best;
}
