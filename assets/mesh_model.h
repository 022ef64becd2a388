#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/files_ahead.h"
#include "platform/graphics_device.h"
#include "platform/ray_mesh.h"

// A mesh from an .x file with one colour material and at most one texture per
// subset. Empty (no mesh) when its file could not be loaded.
struct MeshModel {
  MeshId mesh = kNoMesh;
  std::uint32_t materialCount = 0;
  std::vector<Material> materials;
  std::vector<TextureId> textures;  // kNoTexture where a subset has none
  // Positions and triangles for ray casts; only for meshes loaded to be ray cast.
  std::unique_ptr<RayMesh> rays;

  bool Empty() const { return mesh == kNoMesh; }
};

// Most meshes are only drawn; the collision meshes and the breakable wall are
// ray cast as well, and only they pay for the ray structure.
enum class MeshUse { Drawn, RayCast };

// Fills an empty model from the file; the model stays empty when it fails.
// The mesh and its pictures come from ahead when it has read them.
void LoadMeshModel(GraphicsDevice& device, const char* fileName, MeshModel& model,
                   MeshUse use = MeshUse::Drawn, FilesAhead* ahead = nullptr);
// Draws every subset with its material and texture; an empty model draws nothing.
void DrawMeshModel(GraphicsDevice& device, const MeshModel& model);
// Releases everything and leaves the model empty; harmless on an empty model.
void FreeMeshModel(GraphicsDevice& device, MeshModel& model);
// Ray cast in the model's own frame; misses when the model has no ray geometry.
RayHit IntersectMeshModel(const MeshModel& model, const Vec3& origin, const Vec3& direction);
