// The image reader at a fixed texture size and at the file's own size.
#include "fuzz/fuzz_scratch.h"
#include "platform/image.h"
#include "platform/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::EnterScratchFolder();
  fuzz::WriteInput("data/img/fuzz.png", data, size);
  ScopedLogCapture quiet;
  Image image;
  for (int side : {64, 0}) {
    if (LoadImageAtSize("data/img/fuzz.png", side, side, image) &&
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
      std::abort();
    }
  }
  return 0;
}
