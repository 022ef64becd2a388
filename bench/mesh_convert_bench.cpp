// Scene conversion with one mesh per material, many of both: the cost must
// grow with meshes + materials, not their product.
#include <benchmark/benchmark.h>

#include <assimp/scene.h>

#include "platform/mesh_convert.h"

namespace {

// count meshes of one triangle each, mesh i with material i, all on the root.
void FillScene(aiScene& scene, unsigned int count) {
  scene.mRootNode = new aiNode();
  scene.mRootNode->mNumMeshes = count;
  scene.mRootNode->mMeshes = new unsigned int[count];
  scene.mNumMeshes = count;
  scene.mMeshes = new aiMesh*[count];
  scene.mNumMaterials = count;
  scene.mMaterials = new aiMaterial*[count];
  for (unsigned int i = 0; i < count; ++i) {
    scene.mRootNode->mMeshes[i] = i;
    aiMesh* mesh = new aiMesh();
    mesh->mNumVertices = 3;
    mesh->mVertices = new aiVector3D[3]{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh->mNumFaces = 1;
    mesh->mFaces = new aiFace[1];
    mesh->mFaces[0].mNumIndices = 3;
    mesh->mFaces[0].mIndices = new unsigned int[3]{0, 1, 2};
    mesh->mMaterialIndex = count - 1 - i;
    scene.mMeshes[i] = mesh;
    scene.mMaterials[i] = new aiMaterial();
  }
}

void BM_ConvertOneMeshPerMaterial(benchmark::State& state) {
  aiScene scene;
  FillScene(scene, static_cast<unsigned int>(state.range(0)));
  const MeshLibrary library = LinkedMeshLibrary();
  for (auto _ : state) {
    MeshData data;
    benchmark::DoNotOptimize(ConvertScene(scene, library, data));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ConvertOneMeshPerMaterial)->RangeMultiplier(4)->Range(625, 40000)->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace
