#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "assets/mesh_model.h"
#include "platform/headless/headless_graphics.h"
#include "platform/log.h"
#include "platform/mesh_data.h"
#include "tests/support/headless_game.h"
#include "tests/support/many_materials_mesh.h"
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
TEST(HostileMesh, FilesThatBreakTheLibraryAreRefused) {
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
TEST(HostileMesh, OnlyRegularFilesAreRead) {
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
TEST(HostileMesh, TheGamePlaysOnWithABrokenMesh) {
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

// Materials alike in every value share one subset, whatever their number;
// a mesh that would still need more than kMaxMeshSubsets draws is refused.
TEST(HostileMesh, AlikeMaterialsShareASubsetAndTooManyAreRefused) {
  struct Case {
    const char* name;
    int triangles;
    int materials;
    int colours;
    bool loads;
  };
  const Case cases[] = {
      {"40,000 materials in four colours", 2000, 40000, 4, true},
      {"one colour for each of 5,000 faces", 5000, 5000, 1, true},
      {"as many different materials as may be", 256, 256, 256, true},
      {"one different material too many", 257, 257, 257, false},
      {"40,000 different materials, most unused", 3, 40000, 40000, false},
  };
  ScopedDataDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.WriteFile("data/x_file/many.x", ManyMaterialsMeshX(c.triangles, c.materials, c.colours));
    ScopedLogCapture log;
    MeshData mesh;
    if (!c.loads) {
      EXPECT_FALSE(LoadMeshData("data/x_file/many.x", mesh));
      EXPECT_TRUE(mesh.subsets.empty());
      EXPECT_TRUE(mesh.positions.empty());
      EXPECT_EQ(log.Text(), "quindle: data/x_file/many.x: cannot load (" + std::to_string(c.colours) +
                                " different materials; a mesh may have 256)\n");
      continue;
    }
    ASSERT_TRUE(LoadMeshData("data/x_file/many.x", mesh)) << log.Text();
    EXPECT_EQ(log.Text(), "");
    ASSERT_EQ(mesh.subsets.size(), static_cast<std::size_t>(c.colours));
    ASSERT_EQ(mesh.indices.size(), static_cast<std::size_t>(3 * c.triangles));
    std::uint32_t next = 0;
    for (int k = 0; k < c.colours; ++k) {
      const MeshSubset& subset = mesh.subsets[static_cast<std::size_t>(k)];
      EXPECT_NEAR(subset.material.diffuse.r, ManyMaterialsRed(k, c.colours), 1e-5f);
      // The subsets lie one after another, each holding exactly the faces
      // of its colour in the file's order.
      ASSERT_EQ(subset.firstIndex, next);
      next += subset.indexCount;
      int previous = -1;
      for (std::uint32_t i = subset.firstIndex; i < subset.firstIndex + subset.indexCount; i += 3) {
        const int face = static_cast<int>(mesh.positions[mesh.indices[i]].x);
        EXPECT_EQ(face % c.colours, k);
        EXPECT_GT(face, previous);
        previous = face;
      }
    }
  }
}

// The game's model of such a mesh draws once per colour, not per material.
TEST(HostileMesh, ABallWithManyAlikeMaterialsDrawsInFewCalls) {
  ScopedDataDir dir;
  dir.WriteFile("data/x_file/ball.x", ManyMaterialsMeshX(2000, 40000, 4));
  HeadlessGraphics graphics;
  MeshModel ball;
  LoadMeshModel(graphics, "data/x_file/ball.x", ball);
  ASSERT_FALSE(ball.Empty());
  EXPECT_EQ(ball.materialCount, 4u);
  graphics.ClearCalls();
  DrawMeshModel(graphics, ball);
  EXPECT_EQ(std::count_if(graphics.calls.begin(), graphics.calls.end(),
                          [](const DrawCall& call) { return call.kind == DrawCall::Kind::MeshSubset; }),
            4);
  FreeMeshModel(graphics, ball);
}
