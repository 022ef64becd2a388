/*
 * Decodes PNG and BMP files into RGBA pictures of a chosen size and writes pictures as PNG.
 * DecodeImageAtSize goes in stages: read the file, tell its kind, check the declared size, decode,
 * then copy the rows. A stage that fails goes through Refuse, which sets problem and returns
 * false, and LoadImageAtSize turns that text into a log line.
 */
#include "platform/image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "platform/file_read.h"
#include "platform/log.h"

namespace {

// A file is read whole before it is decoded; a picture within the caps
// below never needs a larger one.
constexpr std::size_t kMaxImageFileBytes = std::size_t{64} << 20;

enum class ImageKind { Unknown, Png, Bmp };

ImageKind KindOf(const std::string& bytes) {
  static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() >= sizeof kPng && std::memcmp(bytes.data(), kPng, sizeof kPng) == 0) {
    return ImageKind::Png;
  }
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return ImageKind::Bmp;
  return ImageKind::Unknown;
}

bool Refuse(std::string& problem, std::string why) {
  problem = std::move(why);
  return false;
}

}  // namespace

// Both caps apply: 4096 x 4096 takes exactly 64 MiB and passes, while 8192 x 8192 is within the
// side cap but needs 256 MiB and fails. Checking the sides first keeps the product small.
bool ImageSizeAllowed(int width, int height) {
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
         static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 <= kMaxImageBytes;
}

bool LoadImageAtSize(const char* path, int width, int height, Image& out) {
  std::string problem;
  if (DecodeImageAtSize(path, width, height, out, problem)) return true;
  if (!problem.empty()) LogFileProblem(path, "cannot load (" + problem + ")");
  return false;
}

bool DecodeImageAtSize(const char* path, int width, int height, Image& out,
                       std::string& problem) {
  // Emptied first and filled only at the very end, so a failed call never leaves an old or partial
  // picture in out.
  out = Image{};
  problem.clear();
  if (path == nullptr || width < 0 || height < 0) return false;
  std::string bytes;
  int error = 0;
  const FileReadResult read = ReadWholeFile(path, kMaxImageFileBytes, bytes, &error);
  if (read != FileReadResult::Read) return Refuse(problem, FileReadProblem(read, error));
  const ImageKind kind = KindOf(bytes);
  if (kind == ImageKind::Unknown) return Refuse(problem, "not a PNG or BMP picture");

  // The declared size is checked before anything is decoded: a few bytes of
  // header may claim gigabytes of pixels.
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  // The 64 MiB read cap keeps the size within an int, the length type stb_image takes.
  const int length = static_cast<int>(bytes.size());
  int fileWidth = 0;
  int fileHeight = 0;
  int channels = 0;
  if (stbi_info_from_memory(data, length, &fileWidth, &fileHeight, &channels) == 0) {
    return Refuse(problem, "broken picture");
  }
  if (!ImageSizeAllowed(fileWidth, fileHeight)) {
    return Refuse(problem, "a picture of " + std::to_string(fileWidth) + " x " +
                            std::to_string(fileHeight) + " is out of bounds");
  }
  // Zero is taken per side: 0 x 32 keeps the file's width and sets the height to 32.
  const int wantedWidth = width == 0 ? fileWidth : width;
  const int wantedHeight = height == 0 ? fileHeight : height;
  if (!ImageSizeAllowed(wantedWidth, wantedHeight)) return Refuse(problem, "texture size out of bounds");

  int decodedWidth = 0;
  int decodedHeight = 0;
  stbi_uc* pixels = stbi_load_from_memory(data, length, &decodedWidth, &decodedHeight, &channels, 4);
  if (pixels == nullptr) return Refuse(problem, "broken picture");
  // The row copy below steps by fileWidth, so a decoded size other than the declared one would
  // make it read the wrong bytes.
  if (decodedWidth != fileWidth || decodedHeight != fileHeight) {
    stbi_image_free(pixels);
    return Refuse(problem, "broken picture");
  }

  Image image;
  image.width = wantedWidth;
  image.height = wantedHeight;
  image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);
  // A 100 x 50 file asked for as 64 x 64 copies 64 pixels from each of 50 rows; rows 50 to 63 keep
  // the zero fill. Source rows are then 400 bytes apart and target rows 256, so each side needs
  // its own step.
  const int copyWidth = std::min(image.width, fileWidth);
  const int copyHeight = std::min(image.height, fileHeight);
  for (int y = 0; y < copyHeight; ++y) {
    const stbi_uc* source = pixels + static_cast<std::size_t>(y) * fileWidth * 4;
    std::uint8_t* target = image.rgba.data() + static_cast<std::size_t>(y) * image.width * 4;
    std::memcpy(target, source, static_cast<std::size_t>(copyWidth) * 4);
    // BMP pictures are always opaque, whatever their fourth byte holds.
    if (kind == ImageKind::Bmp) {
      // Only copied pixels become opaque; the margin stays transparent for a BMP too.
      for (int x = 0; x < copyWidth; ++x) target[x * 4 + 3] = 255;
    }
  }
  stbi_image_free(pixels);
  out = std::move(image);
  return true;
}

bool SavePng(const char* path, const Image& image) {
  // The writer reads width * height * 4 bytes from the buffer, so a buffer of another size is
  // refused.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    return false;
  }
  return stbi_write_png(path, image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
}
