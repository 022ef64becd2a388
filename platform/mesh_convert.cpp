#include "platform/mesh_convert.h"

#include <assimp/material.h>
#include <assimp/scene.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// The .x importer turns the file into a right-handed scene: it mirrors z,
// reverses every face's corners and flips v. We want the file exactly as
// written, so every one of those is undone here, and no post-processing runs
// (it would weld vertices, re-triangulate or reorder faces).

namespace {

struct PlacedMesh {
  const aiMesh* mesh = nullptr;
  aiMatrix4x4 transform;  // node to scene, in the importer's space
};

// Depth first with an explicit stack: a file may nest frames deeper than the
// call stack could hold.
void CollectMeshes(const aiScene& scene, std::vector<PlacedMesh>& placed) {
  struct Visit {
    const aiNode* node;
    aiMatrix4x4 parent;
  };
  std::vector<Visit> pending{{scene.mRootNode, aiMatrix4x4()}};
  while (!pending.empty()) {
    const Visit visit = pending.back();
    pending.pop_back();
    const aiNode& node = *visit.node;
    const aiMatrix4x4 transform = visit.parent * node.mTransformation;
    for (unsigned int i = 0; i < node.mNumMeshes && node.mMeshes != nullptr; ++i) {
      const unsigned int index = node.mMeshes[i];
      if (index < scene.mNumMeshes && scene.mMeshes != nullptr && scene.mMeshes[index] != nullptr) {
        placed.push_back(PlacedMesh{scene.mMeshes[index], transform});
      }
    }
    // Children go on in reverse so they come off the stack in the file's order.
    for (unsigned int c = node.mNumChildren; c > 0 && node.mChildren != nullptr; --c) {
      if (node.mChildren[c - 1] != nullptr) pending.push_back(Visit{node.mChildren[c - 1], transform});
    }
  }
}

Vec3 ToFileSpace(const aiVector3D& v) { return Vec3{v.x, v.y, -v.z}; }

bool Finite(const aiVector3D& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

ColorValue ReadColor(const MeshLibrary& library, const aiMaterial& material, const char* key,
                     unsigned int type, unsigned int index) {
  aiColor4D color(0.0f, 0.0f, 0.0f, 0.0f);
  if (library.materialColor(&material, key, type, index, &color) != AI_SUCCESS) return ColorValue{};
  return ColorValue{color.r, color.g, color.b, color.a};
}

std::string ReadTextureName(const MeshLibrary& library, const aiMaterial& material) {
  // The importer files some names under other slots by their wording, so
  // take the first texture of any kind, the diffuse one first.
  for (int type = aiTextureType_DIFFUSE; type <= AI_TEXTURE_TYPE_MAX; ++type) {
    aiString name;
    if (library.materialTexture(&material, static_cast<aiTextureType>(type), 0, &name, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr) == AI_SUCCESS) {
      return std::string(name.C_Str());
    }
  }
  return std::string();
}

MeshSubset ReadSubset(const MeshLibrary& library, const aiMaterial* material) {
  MeshSubset subset;
  if (material == nullptr) return subset;
  subset.material.diffuse = ReadColor(library, *material, AI_MATKEY_COLOR_DIFFUSE);
  subset.material.ambient = ReadColor(library, *material, AI_MATKEY_COLOR_AMBIENT);
  subset.material.specular = ReadColor(library, *material, AI_MATKEY_COLOR_SPECULAR);
  subset.material.emissive = ReadColor(library, *material, AI_MATKEY_COLOR_EMISSIVE);
  ai_real power = 0.0f;
  if (library.materialFloats(material, AI_MATKEY_SHININESS, &power, nullptr) == AI_SUCCESS) {
    subset.material.power = static_cast<float>(power);
  }
  subset.textureFile = ReadTextureName(library, *material);
  return subset;
}

// Corners of a face in the file's order (the importer stored them reversed).
std::uint32_t FileCorner(const aiFace& face, unsigned int k) {
  return face.mIndices[face.mNumIndices - 1 - k];
}

// Left-handed, clockwise front: the normal of corners a, b, c is (b - a) x (c - a).
Vec3 FaceNormal(const MeshData& data, std::uint32_t base, const aiFace& face) {
  Vec3 sum;
  const Vec3 a = data.positions[base + FileCorner(face, 0)];
  for (unsigned int k = 1; k + 1 < face.mNumIndices; ++k) {
    const Vec3 b = data.positions[base + FileCorner(face, k)];
    const Vec3 c = data.positions[base + FileCorner(face, k + 1)];
    sum = sum + Vec3Cross(b - a, c - a);
  }
  return Vec3Normalize(sum);
}

bool AppendMesh(const PlacedMesh& placed, MeshData& data) {
  const aiMesh& mesh = *placed.mesh;
  if (mesh.mVertices == nullptr) return true;
  const std::uint32_t base = static_cast<std::uint32_t>(data.positions.size());
  const bool moved = !placed.transform.IsIdentity();
  aiMatrix3x3 normalTransform(placed.transform);
  normalTransform.Inverse().Transpose();
  const aiVector3D* uv = mesh.mTextureCoords[0];
  for (unsigned int v = 0; v < mesh.mNumVertices; ++v) {
    const aiVector3D position = moved ? placed.transform * mesh.mVertices[v] : mesh.mVertices[v];
    if (!Finite(position)) return false;
    data.positions.push_back(ToFileSpace(position));
    Vec3 normal;
    if (mesh.mNormals != nullptr) {
      aiVector3D n = mesh.mNormals[v];
      if (moved) n = (normalTransform * n).NormalizeSafe();
      if (!Finite(n)) return false;
      normal = ToFileSpace(n);
    }
    data.normals.push_back(normal);
    if (uv != nullptr && !Finite(uv[v])) return false;
    data.texCoords.push_back(uv != nullptr ? uv[v].x : 0.0f);
    data.texCoords.push_back(uv != nullptr ? 1.0f - uv[v].y : 0.0f);
  }
  for (unsigned int f = 0; f < mesh.mNumFaces && mesh.mFaces != nullptr; ++f) {
    const aiFace& face = mesh.mFaces[f];
    if (face.mIndices == nullptr || face.mNumIndices < 3) continue;
    for (unsigned int k = 0; k < face.mNumIndices; ++k) {
      if (face.mIndices[k] >= mesh.mNumVertices) return false;
    }
    // Quads and larger polygons become fans around their first corner.
    for (unsigned int k = 1; k + 1 < face.mNumIndices; ++k) {
      data.indices.push_back(base + FileCorner(face, 0));
      data.indices.push_back(base + FileCorner(face, k));
      data.indices.push_back(base + FileCorner(face, k + 1));
    }
    if (mesh.mNormals == nullptr) {
      const Vec3 normal = FaceNormal(data, base, face);
      for (unsigned int k = 0; k < face.mNumIndices; ++k) data.normals[base + face.mIndices[k]] = normal;
    }
  }
  return true;
}

}  // namespace

bool ConvertScene(const aiScene& scene, const MeshLibrary& library, MeshData& data) {
  if (scene.mRootNode == nullptr || scene.mNumMaterials == 0 || scene.mMaterials == nullptr) {
    return false;
  }
  std::vector<PlacedMesh> placed;
  CollectMeshes(scene, placed);
  // Materials that are the same in every value and texture draw as one
  // subset: a file may repeat one material for each of its faces, and every
  // subset costs a draw. Each group takes the place of its first material.
  const unsigned int materials = scene.mNumMaterials;
  std::vector<MeshSubset> groups;
  std::vector<std::uint32_t> groupOf(materials);
  std::unordered_map<std::string, std::uint32_t> groupByLook;
  for (unsigned int m = 0; m < materials; ++m) {
    MeshSubset subset = ReadSubset(library, scene.mMaterials[m]);
    std::string look(sizeof subset.material, '\0');
    std::memcpy(look.data(), &subset.material, sizeof subset.material);
    look += subset.textureFile;
    const auto [found, added] =
        groupByLook.emplace(std::move(look), static_cast<std::uint32_t>(groups.size()));
    if (added) groups.push_back(std::move(subset));
    groupOf[m] = found->second;
  }
  // The importer makes one mesh per material; gather them into their
  // subsets. A counting sort by subset keeps each subset's meshes in the
  // order they were placed.
  const std::size_t subsets = groups.size();
  std::vector<std::size_t> start(subsets + 1, 0);
  for (const PlacedMesh& part : placed) {
    if (part.mesh->mMaterialIndex < materials) ++start[groupOf[part.mesh->mMaterialIndex] + 1];
  }
  for (std::size_t g = 0; g < subsets; ++g) start[g + 1] += start[g];
  std::vector<const PlacedMesh*> bySubset(start[subsets]);
  std::vector<std::size_t> next(start.begin(), start.end() - 1);
  for (const PlacedMesh& part : placed) {
    if (part.mesh->mMaterialIndex < materials) {
      bySubset[next[groupOf[part.mesh->mMaterialIndex]]++] = &part;
    }
  }
  data.subsets.reserve(subsets);
  for (std::size_t g = 0; g < subsets; ++g) {
    MeshSubset subset = std::move(groups[g]);
    subset.firstIndex = static_cast<std::uint32_t>(data.indices.size());
    for (std::size_t i = start[g]; i < start[g + 1]; ++i) {
      if (!AppendMesh(*bySubset[i], data)) return false;
    }
    subset.indexCount = static_cast<std::uint32_t>(data.indices.size()) - subset.firstIndex;
    data.subsets.push_back(std::move(subset));
  }
  return !data.indices.empty();
}

bool ImportMeshBytes(const void* bytes, std::size_t size, const MeshLibrary& library,
                     MeshData& data) {
  data = MeshData{};
  if (size > UINT_MAX) return false;  // the library takes the length as unsigned int
  try {
    // No post-processing, the "x" hint and no properties: the file as written.
    const std::unique_ptr<const aiScene, decltype(library.releaseImport)> scene(
        library.importFromMemory(static_cast<const char*>(bytes), static_cast<unsigned int>(size), 0,
                                 "x"),
        library.releaseImport);
    if (scene == nullptr || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) != 0) return false;
    return ConvertScene(*scene, library, data);
  } catch (const std::exception&) {
    return false;
  }
}
