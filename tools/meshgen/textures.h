#pragma once
#include <string>
#include <vector>

namespace meshgen {

// The small procedural textures the meshes name, as "data/x_file/<name>".
struct TextureFile {
  std::string name;  // e.g. "checker_red.png"
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
};

std::vector<TextureFile> MeshTextures();
bool WritePng(const std::string& path, const TextureFile& texture);

// Texture path as written in the meshes.
std::string TexturePath(const std::string& name);

}  // namespace meshgen
