#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "tests/gl/gl_device_fixture.h"

namespace {

namespace fs = std::filesystem;

// A textured quad on the left, a lit mesh on the right: both of the shader's
// paths, drawn by a device of its own with the given cache file.
Image DrawWithCache(const std::string& cacheFile, bool& fromCache) {
  GlGraphics device(nullptr, 0, false, cacheFile);
  EXPECT_TRUE(device.Ready());
  fromCache = device.ProgramFromCache();
  Image picture;
  picture.width = 2;
  picture.height = 2;
  picture.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 128};
  device.Clear(true, true, 0xff202020u, 1.0f);
  device.SetLighting(false);
  device.SetTexture(device.CreateTexture(picture));
  const SignVertex quad[4] = {{-0.9f, 0.9f, 0.5f, 0xffffffffu, 0, 0},
                              {-0.1f, 0.9f, 0.5f, 0xffffffffu, 1, 0},
                              {-0.1f, -0.9f, 0.5f, 0xffffffffu, 1, 1},
                              {-0.9f, -0.9f, 0.5f, 0xffffffffu, 0, 1}};
  device.DrawQuadFan(quad);
  MeshData mesh;
  mesh.positions = {{0.1f, 0.9f, 0.5f}, {0.9f, 0.9f, 0.5f}, {0.9f, -0.9f, 0.5f}, {0.1f, -0.9f, 0.5f}};
  mesh.normals = {{0, 1, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0.5f, 0.5f}};
  mesh.indices = {0, 1, 2, 0, 2, 3};
  MeshSubset subset;
  subset.indexCount = 6;
  mesh.subsets = {subset};
  DirectionalLight light;
  light.diffuse = ColorValue{0.7f, 0.6f, 0.5f, 0.0f};
  light.direction = Vec3{0, -1, 0};
  device.SetLight(light);
  Material material;
  material.diffuse = ColorValue{0.8f, 0.6f, 0.4f, 1.0f};
  material.emissive = ColorValue{0.1f, 0.2f, 0.0f, 1.0f};
  device.SetMaterial(material);
  device.SetLighting(true);
  device.SetTexture(kNoTexture);
  device.DrawMeshSubset(device.CreateMesh(mesh), 0);
  device.EndScene();
  Image out;
  EXPECT_TRUE(device.ReadBackBuffer(out));
  return out;
}

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ScratchFolder {
 public:
  ScratchFolder()
      : path_(fs::temp_directory_path() / ("quindle-gl-" + std::to_string(std::random_device{}()))) {}
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

}  // namespace

// The first start compiles and keeps the program; the next takes it back and
// draws the same bytes. A binary the driver refuses (here: damaged behind a
// good header) is compiled again and replaced.
TEST_F(GlDevice, TheLinkedProgramIsKeptAndTakenBackForTheSamePicture) {
  ScratchFolder scratch;
  const fs::path file = scratch.Path() / "quindle" / "gl_program.bin";
  bool fromCache = true;
  const Image compiled = DrawWithCache(file.string(), fromCache);
  EXPECT_FALSE(fromCache);
  if (!fs::exists(file)) GTEST_SKIP() << "this driver gives no program binaries";

  const Image loaded = DrawWithCache(file.string(), fromCache);
  EXPECT_TRUE(fromCache);
  EXPECT_EQ(loaded.rgba, compiled.rgba);

  std::string damaged = Bytes(file);
  ASSERT_GT(damaged.size(), 64u);
  for (std::size_t i = 24; i < damaged.size(); ++i) damaged[i] = static_cast<char>(damaged[i] ^ 0x5a);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;
  const Image recompiled = DrawWithCache(file.string(), fromCache);
  EXPECT_FALSE(fromCache);
  EXPECT_EQ(recompiled.rgba, compiled.rgba);
  EXPECT_NE(Bytes(file), damaged);
  DrawWithCache(file.string(), fromCache);
  EXPECT_TRUE(fromCache);
}

// Without a cache file nothing is written anywhere and the program compiles.
TEST_F(GlDevice, WithoutACacheFileTheProgramIsCompiled) {
  bool fromCache = true;
  const Image picture = DrawWithCache("", fromCache);
  EXPECT_FALSE(fromCache);
  EXPECT_FALSE(picture.rgba.empty());
}

// A FIFO, a device or a folder at the cache's path is passed over at once (a
// FIFO must not hold up the start): the program compiles and draws as with no
// cache, and the thing at the path is left as it was.
TEST_F(GlDevice, WhatIsNotACacheFileAtItsPathIsPassedOver) {
  bool fromCache = true;
  const Image uncached = DrawWithCache("", fromCache);
  ScratchFolder scratch;
  fs::create_directories(scratch.Path());
  const fs::path fifo = scratch.Path() / "fifo.bin";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const fs::path zero = scratch.Path() / "zero.bin";
  fs::create_symlink("/dev/zero", zero);
  const fs::path folder = scratch.Path() / "folder.bin";
  fs::create_directory(folder);
  struct Case {
    fs::path path;
    fs::file_type type;
  };
  for (const Case& c : {Case{fifo, fs::file_type::fifo}, Case{zero, fs::file_type::character},
                        Case{folder, fs::file_type::directory}}) {
    SCOPED_TRACE(c.path.string());
    const Image picture = DrawWithCache(c.path.string(), fromCache);
    EXPECT_FALSE(fromCache);
    EXPECT_EQ(picture.rgba, uncached.rgba);
    EXPECT_EQ(fs::status(c.path).type(), c.type);
  }
}
