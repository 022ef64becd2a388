/*
 * Decodes an X window dump held in memory into an RGBA image, and measures how much of an image is
 * coloured. ReadXwd checks the header's format, then its sizes against the bytes at hand, before
 * it touches the image, so the pixel loops can index without further checks. Each pixel is
 * assembled as an integer in the dump's byte order, then split into channels by the header's
 * masks.
 */
#include "tools/screen_check/xwd_image.h"

#include <algorithm>

namespace screen_check {
namespace {

constexpr std::size_t kHeaderFields = 25;
constexpr std::size_t kColourEntryBytes = 12;
constexpr std::uint32_t kZPixmap = 2;
constexpr std::uint32_t kTrueColor = 4;

// Header fields by position, as the X window dump format numbers them.
enum Field {
  HeaderSize = 0,
  Version = 1,
  Format = 2,
  Width = 4,
  Height = 5,
  ByteOrder = 7,
  BitsPerPixel = 11,
  BytesPerLine = 12,
  VisualClass = 13,
  RedMask = 14,
  GreenMask = 15,
  BlueMask = 16,
  ColourCount = 19,
};

std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  // The cast matters where char is signed: a byte of 0x80 or more would otherwise set all the
  // higher bits.
  for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

// Scales the masked bits to 0..255. With mask 0x3FF00000 the shift is 20 and top is 1023, so a raw
// 512 gives 127. A zero mask has no lowest set bit to find, hence the early return.
std::uint8_t Channel(std::uint32_t pixel, std::uint32_t mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1u) == 0) ++shift;
  const std::uint32_t top = mask >> shift;
  return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255u / top);
}

}  // namespace

bool ReadXwd(const std::string& bytes, Image& out, std::string& error) {
  if (bytes.size() < kHeaderFields * 4) {
    error = "too short for a window dump";
    return false;
  }
  std::uint32_t h[kHeaderFields];
  for (std::size_t i = 0; i < kHeaderFields; ++i) h[i] = BigEndian32(bytes, i * 4);
  const std::uint32_t bytesPerPixel = h[BitsPerPixel] / 8;
  if (h[Version] != 7 || h[Format] != kZPixmap || h[VisualClass] != kTrueColor ||
      (bytesPerPixel != 3 && bytesPerPixel != 4)) {
    error = "not a true-colour window dump";
    return false;
  }
  // Pixels follow the header and the colour map: a 160-byte header with 256 entries puts them at
  // 160 + 3072 = 3232. The sums are 64-bit so that large header values cannot wrap past the size
  // check.
  const std::uint64_t start =
      std::uint64_t{h[HeaderSize]} + std::uint64_t{h[ColourCount]} * kColourEntryBytes;
  const std::uint64_t rowBytes = h[BytesPerLine];
  // A row may be longer than its pixels, as padding, but not shorter.
  if (h[Width] == 0 || h[Height] == 0 || h[Width] > 16384 || h[Height] > 16384 ||
      rowBytes < std::uint64_t{h[Width]} * bytesPerPixel ||
      start + rowBytes * h[Height] > bytes.size()) {
    error = "pixels missing or out of range";
    return false;
  }
  out.width = static_cast<int>(h[Width]);
  out.height = static_cast<int>(h[Height]);
  // Filling with 255 makes every pixel opaque; the loops below write only red, green and blue.
  out.rgba.assign(std::size_t{h[Width]} * h[Height] * 4, 255);
  const bool mostSignificantFirst = h[ByteOrder] == 1;
  for (std::uint32_t y = 0; y < h[Height]; ++y) {
    for (std::uint32_t x = 0; x < h[Width]; ++x) {
      const std::size_t at = start + y * rowBytes + std::size_t{x} * bytesPerPixel;
      std::uint32_t pixel = 0;
      for (std::uint32_t i = 0; i < bytesPerPixel; ++i) {
        const std::uint32_t byte = static_cast<std::uint8_t>(bytes[at + i]);
        // Bytes 11 22 33 (hex) become 0x112233 with the most significant first, otherwise
        // 0x332211.
        pixel |= mostSignificantFirst ? byte << (8 * (bytesPerPixel - 1 - i)) : byte << (8 * i);
      }
      std::uint8_t* rgba = &out.rgba[(std::size_t{y} * h[Width] + x) * 4];
      rgba[0] = Channel(pixel, h[RedMask]);
      rgba[1] = Channel(pixel, h[GreenMask]);
      rgba[2] = Channel(pixel, h[BlueMask]);
    }
  }
  return true;
}

double ColouredShare(const Image& image) {
  const std::size_t pixels = std::size_t(image.width) * std::size_t(image.height);
  if (pixels == 0) return 0.0;
  std::size_t coloured = 0;
  for (std::size_t i = 0; i < pixels; ++i) {
    const std::uint8_t* p = &image.rgba[i * 4];
    const int high = std::max({p[0], p[1], p[2]});
    const int low = std::min({p[0], p[1], p[2]});
    // (200, 90, 90) differs by 110 and counts; any grey differs by 0.
    if (high - low >= 96) ++coloured;
  }
  return double(coloured) / double(pixels);
}

}  // namespace screen_check
