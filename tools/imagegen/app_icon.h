#pragma once
#include <filesystem>
#include <string>

namespace imagegen {

// The sizes of the desktop icon, in pixels.
constexpr int kAppIconSizes[] = {48, 64, 128, 256};

// Paints the desktop icon (the game's mini ball) at every size into
// outDir/hicolor/NxN/apps/name.png, the icon theme's layout. Returns false
// (with a reason) when a file cannot be written.
bool WriteAppIcons(const std::filesystem::path& outDir, const std::string& name,
                   std::string& error);

}  // namespace imagegen
