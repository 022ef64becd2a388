#pragma once
#include <filesystem>
#include <string>

#include "tools/imagegen/canvas.h"

namespace imagegen {

// The sizes of the desktop icon, in pixels.
constexpr int kAppIconSizes[] = {48, 64, 128, 256};

// The size of the window's icon, kept with the data as img/app_icon.png: the
// 64 px desktop icon, byte for byte.
constexpr int kWindowIconSize = 64;

// Paints the desktop icon (the game's mini ball) over the whole canvas.
void PaintAppIcon(Canvas& canvas);

// Paints the desktop icon (the game's mini ball) at every size into
// outDir/hicolor/NxN/apps/name.png, the icon theme's layout. Returns false
// (with a reason) when a file cannot be written.
bool WriteAppIcons(const std::filesystem::path& outDir, const std::string& name,
                   std::string& error);

}  // namespace imagegen
