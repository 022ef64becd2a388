#include "platform/mesh_data.h"

#include <unistd.h>

#include "platform/file_read.h"
#include "platform/log.h"
#include "platform/mesh_import_process.h"

namespace {
constexpr std::size_t kMaxMeshFileBytes = std::size_t{64} << 20;
}  // namespace

bool LoadMeshData(const char* path, MeshData& out) {
  out = MeshData{};
  if (path == nullptr) return false;
  FileReadResult read = FileReadResult::Failed;
  int error = 0;
  const int fd = OpenRegularFileDescriptor(path, kMaxMeshFileBytes, read, &error);
  if (fd < 0) {
    LogFileProblem(path, std::string("cannot load (") + FileReadProblem(read, error) + ")");
    return false;
  }
  const MeshImportResult result = ImportMeshInHelper(fd, out);
  close(fd);
  if (result != MeshImportResult::Done) {
    LogFileProblem(path, std::string("cannot load (") + MeshImportProblem(result) + ")");
    return false;
  }
  return true;
}
