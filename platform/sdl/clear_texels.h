#pragma once
#include <cstdint>
#include <vector>

#include "platform/image.h"

// Where a picture is clear (alpha 0), on a grid of coarse cells, so that a
// blended draw can leave out pixels it cannot change: a fragment whose every
// filtered texel is clear has alpha 0, and blending by source alpha then
// keeps the destination as it is.
class ClearTexelMap {
 public:
  static constexpr int kCell = 16;  // texels per cell side
  // How far a bilinear sample of the picture's one level may reach from its
  // point, in texels (1.5), with room for rounding.
  static constexpr float kReach = 2.0f;

  // For a picture of one level (no mip chain); an empty map (nothing is ever
  // clear) for one without a clear cell.
  void Build(const Image& image);
  bool Empty() const { return inkBefore_.empty(); }
  // True when every texel within kReach of the rectangle (base-level texel
  // units, rows from the top) is clear, and all of them lie in the picture.
  bool ClearAround(float s0, float t0, float s1, float t1) const;

 private:
  int width_ = 0;
  int height_ = 0;
  int cellsX_ = 0;
  int cellsY_ = 0;
  // (cellsX_ + 1) x (cellsY_ + 1) prefix sums of the cells holding ink.
  std::vector<std::uint32_t> inkBefore_;
};

// The largest rectangle of clear cells in a grid (row-major, width x height,
// nonzero: clear), in cells: [x0, x1) x [y0, y1); empty when none is clear.
struct CellRect {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  int Area() const { return (x1 - x0) * (y1 - y0); }
};
// scratch: reused between calls, so that a caller that reserved it allocates nothing.
CellRect LargestClearRect(const std::vector<std::uint8_t>& clear, int width, int height,
                          std::vector<int>& scratch);
