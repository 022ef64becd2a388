#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics_types.h"

// One material's share of a mesh: a run of triangles in the index list.
struct MeshSubset {
  Material material;
  std::string textureFile;  // as written in the file; empty when none
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

// A mesh as read from an .x file, with the file's coordinates kept as written.
// Triangles are grouped by subset, one subset per distinct material and
// texture, in the order the file first lists each.
struct MeshData {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;     // one per position
  std::vector<float> texCoords;  // u, v per position
  std::vector<std::uint32_t> indices;  // three per triangle
  std::vector<MeshSubset> subsets;
};

// Each subset is a draw of its own; no mesh of the game needs more than a
// handful, and one with more than this many (after alike materials are
// merged) is refused rather than drawn slowly every frame.
constexpr std::size_t kMaxMeshSubsets = 256;

// Reads a DirectX .x file (text, binary or compressed). Returns false and
// leaves out empty when the file is missing or cannot be read.
bool LoadMeshData(const char* path, MeshData& out);
// The same without the log line: problem says what went wrong.
bool ReadMeshData(const char* path, MeshData& out, std::string& problem);
