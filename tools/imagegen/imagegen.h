#pragma once
#include <filesystem>
#include <string>

namespace imagegen {

// Paints every picture of the game into outDir/img/. Returns false (with a reason) when a font
// is missing or a file cannot be written.
bool WriteAllImages(const std::filesystem::path& outDir, std::string& error);

}  // namespace imagegen
