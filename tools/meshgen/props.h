#pragma once
#include <string>
#include <vector>

#include "tools/meshgen/mesh_builder.h"

namespace meshgen {

struct NamedMesh {
  std::string file;  // file name under data/x_file/
  MeshBuilder mesh;
};

// The performer, its wings and the four balls.
std::vector<NamedMesh> PlayerMeshes();
// Pick-ups, the stand effect ring, the breakable wall and its pieces.
std::vector<NamedMesh> PropMeshes();
// The title tent and the three sky domes.
std::vector<NamedMesh> BackdropMeshes();

// Breakable wall box in its own frame (standing on the stage floor when placed at y 1).
inline constexpr float kWallHalfWidth = 6.0f;
inline constexpr float kWallBottom = -1.0f;
inline constexpr float kWallTop = 7.0f;
inline constexpr float kWallHalfDepth = 1.0f;

// Pick-ups rest on the floor: a mini ball's centre this high above it, a
// pin's (1.1 from its middle to its foot) a little higher.
inline constexpr float kMiniBallRadius = 0.8f;
inline constexpr float kMiniBallLift = kMiniBallRadius + 0.05f;
inline constexpr float kPinLift = 1.15f;

// Sky dome radius: times 3 (the largest scale) it still fits the play far plane.
inline constexpr float kSkyRadius = 450.0f;

}  // namespace meshgen
