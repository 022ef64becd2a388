#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "platform/mesh_data.h"
#include "platform/mesh_import_process.h"
#include "tests/support/headless_game.h"
#include "tests/support/triangle_mesh.h"

namespace {

// Past the import's time limit at every reading.
std::int64_t RunningOutClock() {
  static std::int64_t now = 0;
  return now += 60000;
}
// Never moves: however long the import takes, no time has passed.
std::int64_t StoppedClock() { return 0; }

}  // namespace

// The time limit is measured on the clock it is given: an import runs out
// exactly when that clock says so, whatever the wall clock does, and the
// next import gets a fresh helper.
TEST(PlatformMeshImportClock, TheTimeLimitIsMeasuredOnTheClockGiven) {
  ScopedDataDir dir;
  dir.WriteFile("triangle.x", kTriangleMeshX);
  const int fd = open("triangle.x", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  struct Case {
    const char* name;
    MeshImportClock clock;
    MeshImportResult expected;
  };
  for (const Case& c : {Case{"a clock that runs out", &RunningOutClock, MeshImportResult::TimedOut},
                        Case{"a clock that stands still", &StoppedClock, MeshImportResult::Done},
                        Case{"after a time-out, the real clock", nullptr, MeshImportResult::Done}}) {
    SCOPED_TRACE(c.name);
    MeshData mesh;
    if (c.clock != nullptr) {
      const ScopedMeshImportClock clock(c.clock);
      EXPECT_EQ(ImportMeshInHelper(fd, mesh), c.expected);
    } else {
      EXPECT_EQ(ImportMeshInHelper(fd, mesh), c.expected);
    }
    EXPECT_EQ(mesh.positions.empty(), c.expected != MeshImportResult::Done);
  }
  close(fd);
}
