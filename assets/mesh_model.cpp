/*
 * Builds a drawable model from a mesh file, with one material and one texture slot per subset, and
 * optionally a structure for ray casts. The mesh id marks whether a model is loaded: drawing and
 * freeing both check it first.
 */
#include "assets/mesh_model.h"

#include <string>

#include "platform/texture_path.h"

void LoadMeshModel(GraphicsDevice& device, const char* fileName, MeshModel& model,
                   MeshUse use, FilesAhead* ahead) {
  MeshData data;
  std::unique_ptr<RayMesh> rays;
  if (fileName == nullptr) return;
  // Data read ahead is taken first and may bring a finished ray structure; the file itself is read
  // only if there is none.
  if ((ahead == nullptr || !ahead->TakeMesh(fileName, data, &rays)) &&
      !LoadMeshData(fileName, data)) {
    return;
  }
  model.mesh = device.CreateMesh(data);
  // Returns before any other field is set, so a failed model has no half-filled lists.
  if (model.mesh == kNoMesh) return;
  model.materialCount = static_cast<std::uint32_t>(data.subsets.size());
  model.materials.resize(model.materialCount);
  model.textures.assign(model.materialCount, kNoTexture);
  for (std::uint32_t i = 0; i < model.materialCount; ++i) {
    const MeshSubset& subset = data.subsets[i];
    model.materials[i] = subset.material;
    // One colour per material: ambient is taken from diffuse.
    model.materials[i].ambient = subset.material.diffuse;
    if (!subset.textureFile.empty()) {
      // The working directory first, then the mesh's own folder.
      const std::string file = ResolveTextureFile(fileName, subset.textureFile);
      Image image;
      if ((ahead != nullptr && ahead->TakePicture(file.c_str(), 0, 0, image)) ||
          LoadImageAtSize(file.c_str(), 0, 0, image)) {
        // Each subset gets its own texture, even when two name the same picture, so FreeMeshModel
        // can release them one by one. If the picture fails to load, the slot stays kNoTexture and
        // the subset is still drawn.
        model.textures[i] = device.CreateTexture(image);
      }
    }
  }
  if (use == MeshUse::RayCast) {
    // Built here only when none was read ahead.
    if (rays == nullptr) {
      rays = std::make_unique<RayMesh>();
      rays->Build(data.positions, data.indices);
    }
    model.rays = std::move(rays);
  }
}

void DrawMeshModel(GraphicsDevice& device, const MeshModel& model) {
  if (model.Empty()) return;
  for (std::uint32_t i = 0; i < model.materialCount; ++i) {
    device.SetMaterial(model.materials[i]);
    device.SetTexture(model.textures[i]);
    device.DrawMeshSubset(model.mesh, static_cast<int>(i));
  }
}

void FreeMeshModel(GraphicsDevice& device, MeshModel& model) {
  if (model.Empty()) return;
  for (TextureId& texture : model.textures) {
    if (texture != kNoTexture) device.ReleaseTexture(texture);
    texture = kNoTexture;
  }
  model.textures.clear();
  model.materials.clear();
  model.materialCount = 0;
  device.ReleaseMesh(model.mesh);
  // Resetting the id makes the model empty again, so a second call does nothing.
  model.mesh = kNoMesh;
  model.rays.reset();
}

RayHit IntersectMeshModel(const MeshModel& model, const Vec3& origin, const Vec3& direction) {
  if (model.rays == nullptr) return RayHit{};
  return model.rays->Intersect(origin, direction);
}
