// The in-process half of the mesh path: the conversion of whatever scene the
// library could produce (counts, indices and links out of range included),
// and the check of the arrays a helper process hands back.
#include <assimp/material.h>
#include <assimp/scene.h>
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>

#include "platform/mesh_convert.h"
#include "platform/mesh_message.h"

namespace {

// Each component can be any finite float up to the type's limits, so sums and products in the
// conversion may overflow.
aiVector3D Vector(FuzzedDataProvider& input) {
  return aiVector3D(input.ConsumeFloatingPoint<float>(), input.ConsumeFloatingPoint<float>(),
                    input.ConsumeFloatingPoint<float>());
}

// Builds a mesh whose arrays come from new[], as the Assimp destructors expect to free them. Where
// a count is 0 the array stays null.
aiMesh* Mesh(FuzzedDataProvider& input) {
  aiMesh* mesh = new aiMesh();
  mesh->mNumVertices = input.ConsumeIntegralInRange<unsigned int>(0, 16);
  if (mesh->mNumVertices > 0) {
    mesh->mVertices = new aiVector3D[mesh->mNumVertices];
    for (unsigned int v = 0; v < mesh->mNumVertices; ++v) mesh->mVertices[v] = Vector(input);
    // Normals, and texture coordinates below, are left null on a false draw, so the conversion
    // also meets meshes without them.
    if (input.ConsumeBool()) {
      mesh->mNormals = new aiVector3D[mesh->mNumVertices];
      for (unsigned int v = 0; v < mesh->mNumVertices; ++v) mesh->mNormals[v] = Vector(input);
    }
    if (input.ConsumeBool()) {
      mesh->mTextureCoords[0] = new aiVector3D[mesh->mNumVertices];
      for (unsigned int v = 0; v < mesh->mNumVertices; ++v) mesh->mTextureCoords[0][v] = Vector(input);
    }
  }
  mesh->mNumFaces = input.ConsumeIntegralInRange<unsigned int>(0, 8);
  if (mesh->mNumFaces > 0) {
    mesh->mFaces = new aiFace[mesh->mNumFaces];
    for (unsigned int f = 0; f < mesh->mNumFaces; ++f) {
      aiFace& face = mesh->mFaces[f];
      // Faces get 0 to 6 corners, so empty faces, points, lines and larger polygons turn up beside
      // triangles.
      face.mNumIndices = input.ConsumeIntegralInRange<unsigned int>(0, 6);
      face.mIndices = face.mNumIndices > 0 ? new unsigned int[face.mNumIndices] : nullptr;
      for (unsigned int k = 0; k < face.mNumIndices; ++k) {
        // Reaches 20 while a mesh has at most 16 vertices, so some indices point past the
        // vertices.
        face.mIndices[k] = input.ConsumeIntegralInRange<unsigned int>(0, 20);
      }
    }
  }
  // Reaches 10 while the scene has at most 8 materials; the mesh indices in Node overrun in the
  // same way.
  mesh->mMaterialIndex = input.ConsumeIntegralInRange<unsigned int>(0, 10);
  return mesh;
}

// Builds a subtree depth first. The root has depth 0 and nodes at depth 6 get no children, so the
// tree has at most seven levels and the recursion ends even on long input.
aiNode* Node(FuzzedDataProvider& input, int depth) {
  aiNode* node = new aiNode();
  if (input.ConsumeBool()) {
    // One float scales all three axes, followed by a rotation about a drawn axis and a
    // translation. Without this the node keeps the identity matrix.
    node->mTransformation = aiMatrix4x4(aiVector3D(input.ConsumeFloatingPoint<float>()),
                                        aiQuaternion(Vector(input), input.ConsumeFloatingPoint<float>()),
                                        Vector(input));
  }
  node->mNumMeshes = input.ConsumeIntegralInRange<unsigned int>(0, 4);
  if (node->mNumMeshes > 0) {
    node->mMeshes = new unsigned int[node->mNumMeshes];
    for (unsigned int i = 0; i < node->mNumMeshes; ++i) {
      node->mMeshes[i] = input.ConsumeIntegralInRange<unsigned int>(0, 10);
    }
  }
  if (depth < 6) {
    node->mNumChildren = input.ConsumeIntegralInRange<unsigned int>(0, 3);
    if (node->mNumChildren > 0) {
      node->mChildren = new aiNode*[node->mNumChildren];
      for (unsigned int c = 0; c < node->mNumChildren; ++c) {
        node->mChildren[c] = Node(input, depth + 1);
        // The child is complete before it is linked, so the parent sets the back link; the root's
        // stays null.
        node->mChildren[c]->mParent = node;
      }
    }
  }
  return node;
}

// Aborts, which the fuzzer reports as a crash, unless there is one normal and two texture
// coordinates for each position, the indices form whole triangles within the positions, and each
// subset lies inside the index array.
void CheckConsistent(const MeshData& data) {
  if (data.normals.size() != data.positions.size() || data.texCoords.size() != 2 * data.positions.size() ||
      data.indices.size() % 3 != 0) {
    std::abort();
  }
  for (std::uint32_t index : data.indices) {
    if (index >= data.positions.size()) std::abort();
  }
  for (const MeshSubset& subset : data.subsets) {
    // Widened to 64 bits before adding, so a huge start and count cannot wrap round to a small sum
    // and pass.
    if (subset.firstIndex + static_cast<std::uint64_t>(subset.indexCount) > data.indices.size()) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider input(bytes, size);
  // One drawn bool chooses between decoding raw bytes as a message and converting a built scene.
  if (input.ConsumeBool()) {
    // Whatever a harmed helper might send.
    const std::string message = input.ConsumeRemainingBytesAsString();
    MeshData data;
    // Refusing a message is a proper answer; only one that is accepted has to be consistent.
    if (DecodeMeshMessage(message.data(), message.size(), data)) CheckConsistent(data);
    return 0;
  }
  // The scene owns what is hung on it below, and its destructor frees the materials, meshes and
  // node tree on each return. Nothing here may be deleted by hand or shared between two owners.
  aiScene scene;
  scene.mNumMaterials = input.ConsumeIntegralInRange<unsigned int>(0, 8);
  if (scene.mNumMaterials > 0) {
    scene.mMaterials = new aiMaterial*[scene.mNumMaterials];
    for (unsigned int m = 0; m < scene.mNumMaterials; ++m) {
      scene.mMaterials[m] = new aiMaterial();
      if (input.ConsumeBool()) {
        const aiString name(input.ConsumeRandomLengthString(32));
        // A material that skips this has no diffuse texture, which the conversion must cope with
        // as well.
        scene.mMaterials[m]->AddProperty(&name, AI_MATKEY_TEXTURE_DIFFUSE(0));
      }
    }
  }
  scene.mNumMeshes = input.ConsumeIntegralInRange<unsigned int>(0, 8);
  if (scene.mNumMeshes > 0) {
    scene.mMeshes = new aiMesh*[scene.mNumMeshes];
    for (unsigned int i = 0; i < scene.mNumMeshes; ++i) scene.mMeshes[i] = Mesh(input);
  }
  // On a false draw the root stays null, so a scene with meshes but no tree is tried too.
  if (input.ConsumeBool()) scene.mRootNode = Node(input, 0);
  MeshData data;
  // A refused scene ends the run quietly; the checks below hold for what was converted.
  if (!ConvertScene(scene, LinkedMeshLibrary(), data)) return 0;
  CheckConsistent(data);
  // What the helper sends arrives unchanged.
  std::string message(MeshMessageBytes(data), '\0');
  // The buffer must already have the size MeshMessageBytes gives, since the encoder gets only a
  // pointer.
  EncodeMeshMessage(data, message.data());
  MeshData back;
  // Indices are compared value by value, subsets by their number.
  if (!DecodeMeshMessage(message.data(), message.size(), back) || back.indices != data.indices ||
      back.subsets.size() != data.subsets.size()) {
    std::abort();
  }
  return 0;
}
