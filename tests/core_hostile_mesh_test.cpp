#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/log.h"
#include "platform/mesh_data.h"
#include "tests/support/headless_game.h"
#include "tests/support/ride_stage_one.h"
#include "tests/support/triangle_mesh.h"

namespace fs = std::filesystem;

namespace {

const fs::path kHostile = fs::path(QUINDLE_SOURCE_DIR) / "tests/fixtures/hostile";

std::string ReadFixture(const char* name) {
  std::ifstream in(kHostile / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Frames nested deeper than any call stack holds.
std::string DeeplyNestedFrames() {
  constexpr int kDepth = 200000;
  std::string text = "xof 0302txt 0032\n";
  text.reserve(kDepth * 10 + sizeof kTriangleMeshX);
  for (int i = 0; i < kDepth; ++i) text += "Frame f {\n";
  text += std::string(kTriangleMeshX).substr(17);
  for (int i = 0; i < kDepth; ++i) text += "}\n";
  return text;
}

}  // namespace

// Each of these crashes the library, writes past its heap, or asks it for
// gigabytes; the mesh is refused with one line naming the file, and the next
// mesh loads as usual.
TEST(CoreHostileMesh, FilesThatBreakTheLibraryAreRefused) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"normal index out of range", ReadFixture("normals_index_out_of_range.x")},
      {"skin weight index out of range", ReadFixture("skin_weight_index_out_of_range.x")},
      {"face materials without materials", ReadFixture("face_materials_without_list.x")},
      {"a hundred million vertices declared", ReadFixture("huge_vertex_count.x")},
      {"frames nested 200,000 deep", DeeplyNestedFrames()},
  };
  ScopedDataDir dir;
  dir.WriteFile("data/x_file/good.x", kTriangleMeshX);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_GT(c.bytes.size(), 20u);
    dir.WriteFile("data/x_file/hostile.x", c.bytes);
    ScopedLogCapture log;
    MeshData mesh;
    mesh.positions.push_back({1, 2, 3});
    EXPECT_FALSE(LoadMeshData("data/x_file/hostile.x", mesh));
    EXPECT_TRUE(mesh.positions.empty());
    EXPECT_TRUE(mesh.subsets.empty());
    EXPECT_TRUE(log.Text().starts_with("quindle: data/x_file/hostile.x: cannot load")) << log.Text();
    EXPECT_EQ(std::count(log.Text().begin(), log.Text().end(), '\n'), 1);
    ASSERT_TRUE(LoadMeshData("data/x_file/good.x", mesh));
    EXPECT_EQ(mesh.indices.size(), 3u);
  }
}

// A FIFO would block the open for ever and a device never ends.
TEST(CoreHostileMesh, OnlyRegularFilesAreRead) {
  ScopedDataDir dir;
  ASSERT_EQ(mkfifo("data/x_file/fifo.x", 0644), 0);
  fs::create_symlink("/dev/zero", "data/x_file/zero.x");
  fs::create_directory("data/x_file/folder.x");
  for (const char* path : {"data/x_file/fifo.x", "data/x_file/zero.x", "data/x_file/folder.x"}) {
    SCOPED_TRACE(path);
    ScopedLogCapture log;
    MeshData mesh;
    EXPECT_FALSE(LoadMeshData(path, mesh));
    EXPECT_TRUE(log.Contains(std::string(path) + ": cannot load (not a regular file)")) << log.Text();
  }
  ScopedLogCapture log;
  MeshData mesh;
  EXPECT_FALSE(LoadMeshData("data/x_file/absent.x", mesh));
  EXPECT_EQ(log.Text(), "quindle: data/x_file/absent.x: cannot load (no such file)\n");
}

// The game starts and rides a stage with any one mesh replaced by one that
// crashes the library.
TEST(CoreHostileMesh, TheGamePlaysOnWithABrokenMesh) {
  const std::string crash = ReadFixture("normals_index_out_of_range.x");
  for (const char* victim : {"ball.x", "stage1.x", "s_wall.x", "wall.x"}) {
    SCOPED_TRACE(victim);
    ScopedDataDir dir;
    CopyGameData(dir);
    dir.WriteFile(std::string("data/x_file/") + victim, crash);
    const std::string log = LogOfBootAndStageOne();
    EXPECT_NE(log.find(std::string("data/x_file/") + victim + ": cannot load"), std::string::npos)
        << log;
  }
}
