#include "tools/imagegen/app_icon.h"

#include <system_error>

#include "tools/imagegen/canvas.h"
#include "tools/imagegen/icons.h"

namespace imagegen {

void PaintAppIcon(Canvas& canvas) {
  // The pick-up's design leaves a margin for its shadow; drawn a little
  // larger, the ball fills the icon as desktop icons do.
  const float size = static_cast<float>(canvas.Width());
  DrawMiniBallIcon(canvas, size * 0.5f, size * 0.5f, size * 1.1f);
}

bool WriteAppIcons(const std::filesystem::path& outDir, const std::string& name,
                   std::string& error) {
  for (const int size : kAppIconSizes) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path dir = outDir / "hicolor" / folder / "apps";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    Canvas canvas(size, size);
    PaintAppIcon(canvas);
    const std::filesystem::path path = dir / (name + ".png");
    if (!SavePng(canvas, path)) {
      error = "cannot write " + path.string();
      return false;
    }
  }
  return true;
}

}  // namespace imagegen
