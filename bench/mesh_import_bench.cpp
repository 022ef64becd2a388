// Every mesh of the game read from data/ through the import helper, against
// the same meshes read by the library in this process: what the isolation costs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_read.h"
#include "platform/mesh_convert.h"
#include "platform/mesh_data.h"
#include "platform/mesh_library.h"

namespace {

// The game reads data/ relative to the working directory.
class InSourceDir {
 public:
  InSourceDir() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(QUINDLE_SOURCE_DIR);
  }
  ~InSourceDir() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

std::vector<std::string> MeshFiles() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator("data/x_file")) {
    if (entry.path().extension() == ".x") files.push_back(entry.path().string());
  }
  return files;
}

void BM_LoadEveryMesh(benchmark::State& state) {
  InSourceDir dir;
  const std::vector<std::string> files = MeshFiles();
  for (auto _ : state) {
    for (const std::string& file : files) {
      MeshData mesh;
      benchmark::DoNotOptimize(LoadMeshData(file.c_str(), mesh));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(files.size()));
}
BENCHMARK(BM_LoadEveryMesh)->Unit(benchmark::kMillisecond);

// The same meshes read by the library in this process, as the game did before
// imports moved to a helper process: the cost of the isolation is the difference.
void BM_ImportEveryMeshInProcess(benchmark::State& state) {
  InSourceDir dir;
  const std::vector<std::string> files = MeshFiles();
  MeshLibrary library;
  if (!OpenMeshLibrary(kMeshLibraryName, library)) {
    state.SkipWithError("the mesh library does not open");
    return;
  }
  for (auto _ : state) {
    for (const std::string& file : files) {
      std::string bytes;
      MeshData mesh;
      if (ReadWholeFile(file.c_str(), std::size_t{64} << 20, bytes) == FileReadResult::Read) {
        benchmark::DoNotOptimize(ImportMeshBytes(bytes.data(), bytes.size(), library, mesh));
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(files.size()));
}
BENCHMARK(BM_ImportEveryMeshInProcess)->Unit(benchmark::kMillisecond);

}  // namespace
