/*
 * Opens a mesh file, has the helper process import it through the descriptor, then refuses results
 * with too many subsets. The logging entry point wraps the one that reports failures as text. The
 * descriptor stays owned here and is closed whatever the import returns.
 */
#include "platform/mesh_data.h"

#include <unistd.h>

#include <string>

#include "platform/file_read.h"
#include "platform/log.h"
#include "platform/mesh_import_process.h"

namespace {
constexpr std::size_t kMaxMeshFileBytes = std::size_t{64} << 20;
}  // namespace

bool LoadMeshData(const char* path, MeshData& out) {
  std::string problem;
  if (ReadMeshData(path, out, problem)) return true;
  // A null path fails with no problem text, so it logs nothing.
  if (!problem.empty()) LogFileProblem(path, "cannot load (" + problem + ")");
  return false;
}

bool ReadMeshData(const char* path, MeshData& out, std::string& problem) {
  out = MeshData{};
  problem.clear();
  if (path == nullptr) return false;
  FileReadResult read = FileReadResult::Failed;
  int error = 0;
  const int fd = OpenRegularFileDescriptor(path, kMaxMeshFileBytes, read, &error);
  if (fd < 0) {
    problem = FileReadProblem(read, error);
    return false;
  }
  const MeshImportResult result = ImportMeshInHelper(fd, out);
  close(fd);
  if (result != MeshImportResult::Done) {
    problem = MeshImportProblem(result);
    return false;
  }
  // Alike materials are already merged here: 256 distinct ones pass, 257 are refused.
  if (out.subsets.size() > kMaxMeshSubsets) {
    problem = std::to_string(out.subsets.size()) + " different materials; a mesh may have " +
              std::to_string(kMaxMeshSubsets);
    out = MeshData{};
    return false;
  }
  return true;
}
