#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// An RGBA8 picture in memory, rows top to bottom.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
  // Texture levels made from it: 0 a full mip chain, 1 the picture alone.
  int mipLevels = 0;
};

// Pictures larger than these are refused before they are decoded.
constexpr int kMaxImageSide = 8192;
constexpr std::size_t kMaxImageBytes = std::size_t{64} << 20;  // decoded RGBA8

// Whether a picture of width x height is within the caps (no side zero).
bool ImageSizeAllowed(int width, int height);

// Loads a PNG or BMP file into a width x height picture (0 x 0: the file's own size): the file's pixels are
// copied unscaled into the top-left corner, cropped where the file is larger,
// the rest transparent black. PNG alpha is kept; BMP is opaque.
// Only PNG and BMP files are taken, told apart by their first bytes.
// Returns false (and leaves out empty, with one log line) for a missing,
// unreadable, broken or oversized file.
bool LoadImageAtSize(const char* path, int width, int height, Image& out);
// The same without the log line: problem says what went wrong (empty for a
// call without a path or with a negative size).
bool DecodeImageAtSize(const char* path, int width, int height, Image& out,
                       std::string& problem);

// Writes the picture as a PNG file. False when the file cannot be written.
bool SavePng(const char* path, const Image& image);
