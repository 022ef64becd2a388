#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/mesh_data.h"
#include "platform/mesh_import_process.h"
#include "tests/support/headless_game.h"
#include "tests/support/triangle_mesh.h"
#include "tools/bot/play_stage.h"

namespace fs = std::filesystem;

// The game is not linked with the mesh library: the import helper opens it.
// When it cannot, each mesh fails like an unreadable file.

namespace {

std::string LibraryProblem(const std::string& library) {
  return "cannot load (the mesh library " + library + " is missing or unusable)";
}

}  // namespace

TEST(CoreMeshLibrary, WithoutItEveryMeshFailsWithOneLine) {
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
TEST(CoreMeshLibrary, TheGamePlaysOnWithoutIt) {
  ScopedDataDir dir;
  fs::copy(fs::path(QUINDLE_SOURCE_DIR) / "data", dir.Path() / "data",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  ScopedMeshLibraryName library("libquindle-no-such-library.so.1");
  ScopedLogCapture log;
  auto rig = std::make_unique<bot::BotRig>();
  bot::BootGame(*rig);
  std::vector<bot::Waypoint> route;
  ASSERT_TRUE(bot::RouteForStage(1, route));
  bot::PlayOptions options;
  options.playFrameBudget = 300;
  bot::PlayStage(*rig, 1, route, options);
  EXPECT_TRUE(log.Contains("data/x_file/ball.x: " + LibraryProblem("libquindle-no-such-library.so.1")))
      << log.Text();
  std::istringstream lines(log.Text());
  for (std::string line; std::getline(lines, line);) {
    EXPECT_TRUE(line.ends_with(".x: " + LibraryProblem("libquindle-no-such-library.so.1"))) << line;
  }
}
