#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/log.h"
#include "platform/mesh_data.h"
#include "platform/mesh_import_process.h"
#include "tests/support/headless_game.h"
#include "tests/support/ride_stage_one.h"
#include "tests/support/triangle_mesh.h"

// The game is not linked with the mesh library: the import helper opens it.
// When it cannot, each mesh fails like an unreadable file.

namespace {

std::string LibraryProblem(const std::string& library) {
  return "cannot load (the mesh library " + library + " is missing or unusable)";
}

}  // namespace

TEST(MeshLibrary, WithoutItEveryMeshFailsWithOneLine) {
  struct Case {
    const char* what;
    const char* library;
  };
  const Case cases[] = {
      {"no such library", "libquindle-no-such-library.so.1"},
      {"a library without its entry points", "libz.so.1"},
  };
  ScopedDataDir dir;
  dir.WriteFile("data/x_file/good.x", kTriangleMeshX);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      ScopedMeshLibraryName library(c.library);
      // The second load meets whatever helper the first one left.
      for (int load = 0; load < 2; ++load) {
        ScopedLogCapture log;
        MeshData mesh;
        mesh.positions.push_back({1, 2, 3});
        EXPECT_FALSE(LoadMeshData("data/x_file/good.x", mesh));
        EXPECT_TRUE(mesh.positions.empty());
        EXPECT_EQ(log.Text(), "quindle: data/x_file/good.x: " + LibraryProblem(c.library) + "\n");
      }
    }
    MeshData mesh;
    ASSERT_TRUE(LoadMeshData("data/x_file/good.x", mesh));
    EXPECT_EQ(mesh.indices.size(), 3u);
  }
}

// Every mesh of the game missing at once: it boots and rides a stage, and
// says nothing but one line per mesh.
TEST(MeshLibrary, TheGamePlaysOnWithoutIt) {
  ScopedDataDir dir;
  CopyGameData(dir);
  ScopedMeshLibraryName library("libquindle-no-such-library.so.1");
  const std::string log = LogOfBootAndStageOne();
  EXPECT_NE(log.find("data/x_file/ball.x: " + LibraryProblem("libquindle-no-such-library.so.1")),
            std::string::npos)
      << log;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_TRUE(line.ends_with(".x: " + LibraryProblem("libquindle-no-such-library.so.1"))) << line;
  }
}
