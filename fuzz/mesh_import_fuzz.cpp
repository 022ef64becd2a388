// The whole mesh path: the isolated import and the arrays it hands back.
#include "fuzz/fuzz_scratch.h"
#include "platform/log.h"
#include "platform/mesh_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::EnterScratchFolder();
  fuzz::WriteInput("data/x_file/fuzz.x", data, size);
  ScopedLogCapture quiet;
  MeshData mesh;
  if (!LoadMeshData("data/x_file/fuzz.x", mesh)) return 0;
  // What arrives is consistent, whatever the file was.
  if (mesh.normals.size() != mesh.positions.size() || mesh.texCoords.size() != 2 * mesh.positions.size() ||
      mesh.indices.size() % 3 != 0) {
    std::abort();
  }
  for (std::uint32_t index : mesh.indices) {
    if (index >= mesh.positions.size()) std::abort();
  }
  return 0;
}
