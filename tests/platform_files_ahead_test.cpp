/*
 * Checks that reading startup files ahead of time changes nothing about what the game loads. A
 * recording graphics device turns the textures and meshes it is asked to make into lines of text,
 * so a start with the reader and one without can be compared as two lists. Other tests take
 * pictures and meshes from the reader directly: in reverse order, with little room ahead, from
 * broken or absent files, or not at all. Start comes before the takes, and Missed and Untaken are
 * asked after them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/startup.h"
#include "assets/mesh_model.h"
#include "flow/game_assets.h"
#include "platform/files_ahead.h"
#include "platform/log.h"
#include "tests/support/headless_game.h"
#include "tests/support/null_graphics.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = QUINDLE_SOURCE_DIR;

// FNV-1a over bytes, enough to tell two pictures or meshes apart.
std::uint64_t Hash(const void* data, std::size_t size) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ull;
  return hash;
}

// Positions, indices and the subsets' texture names enter the text, the names in subset order, so
// a changed order shows as a difference. Indices are hashed as four bytes apiece.
std::string Describe(const MeshData& mesh) {
  std::string text = std::to_string(mesh.positions.size()) + " " +
                     std::to_string(Hash(mesh.positions.data(), mesh.positions.size() * sizeof(Vec3))) +
                     " " + std::to_string(Hash(mesh.indices.data(), mesh.indices.size() * 4));
  for (const MeshSubset& subset : mesh.subsets) text += " " + subset.textureFile;
  return text;
}

std::string Describe(const Image& image) {
  return std::to_string(image.width) + "x" + std::to_string(image.height) + " " +
         std::to_string(Hash(image.rgba.data(), image.rgba.size()));
}

// Lists every texture and mesh made, with its contents, in order.
class CreationLog final : public NullGraphics {
 public:
  std::vector<std::string> made;
  TextureId CreateTexture(const Image& image) override {
    made.push_back("texture " + Describe(image) + " levels " + std::to_string(image.mipLevels));
    // Taken after the push, so ids start at 1 and textures and meshes share one count without a
    // clash.
    return static_cast<TextureId>(made.size());
  }
  MeshId CreateMesh(const MeshData& mesh) override {
    made.push_back("mesh " + Describe(mesh));
    return static_cast<MeshId>(made.size());
  }
};

class GameData : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* folder : {"x_file", "img"}) {
      fs::copy(kSourceDir / "data" / folder, dir_.Path() / "data" / folder,
               fs::copy_options::overwrite_existing | fs::copy_options::recursive);
    }
  }

  // What StartGame makes on a device, read ahead or not.
  std::vector<std::string> StartUp(FilesAhead* ahead) {
    CreationLog graphics;
    HeadlessAudio audio;
    HeadlessSystem system;
    // The game is given the addresses of the three locals above. Being declared after them, it is
    // destroyed first, while they still exist.
    Game game(Platform{&graphics, &audio, &system});
    StartGame(game, ahead);
    // The collision meshes answer ray casts alike, their structure built
    // on a worker or here.
    for (const MeshModel& walls : game.meshes.stageCollisionMesh) {
      // Eight level rays from one point, 45 degrees apart: step 0 looks along +x, step 2 along +z.
      // Their results join the list of things made, so one comparison covers both.
      for (int step = 0; step < 8; ++step) {
        const float angle = 0.785398f * static_cast<float>(step);
        const RayHit hit = IntersectMeshModel(walls, Vec3{0.0f, 1.5f, -30.0f},
                                              Vec3{std::cos(angle), 0.0f, std::sin(angle)});
        graphics.made.push_back("ray " + std::to_string(hit.hit) + " " +
                                std::to_string(hit.face) + " " + std::to_string(hit.t));
      }
    }
    return graphics.made;
  }

  ScopedDataDir dir_;
};

TEST_F(GameData, StartingWithFilesReadAheadMakesTheSameAssetsAndReadsEachFileOnce) {
  const std::vector<std::string> loaded = StartUp(nullptr);
  // Two empty lists would also be equal, so this makes sure that the plain start really loaded
  // something.
  ASSERT_GT(loaded.size(), 40u);
  FilesAhead ahead;
  ahead.Start(StartupFiles());
  EXPECT_EQ(StartUp(&ahead), loaded);
  // The list and the loads agree: nothing loaded past it, nothing read for nothing.
  EXPECT_EQ(ahead.Missed(), std::vector<std::string>{});
  EXPECT_EQ(ahead.Untaken(), std::vector<std::string>{});
}

TEST_F(GameData, EveryPictureIsHandedOutWhateverTheOrderAndTheRoomAhead) {
  const FilesToRead files = StartupFiles();
  // With 0 or 1 bytes of room the reader cannot keep the whole list waiting, yet the last picture
  // is asked for first. One that simply waited for earlier pictures to be taken would hang here.
  // 64 << 20 is 64 MiB.
  for (std::size_t bytesAhead : {std::size_t{0}, std::size_t{1}, std::size_t{64} << 20}) {
    FilesAhead ahead;
    ahead.Start(FilesToRead{{}, {}, files.pictures}, 1, bytesAhead);
    for (auto picture = files.pictures.rbegin(); picture != files.pictures.rend(); ++picture) {
      Image expected;
      Image got;
      ASSERT_TRUE(LoadImageAtSize(picture->path.c_str(), picture->width, picture->height, expected));
      ASSERT_TRUE(ahead.TakePicture(picture->path.c_str(), picture->width, picture->height, got))
          << picture->path << " with " << bytesAhead << " bytes ahead";
      EXPECT_EQ(Describe(got), Describe(expected)) << picture->path;
    }
    EXPECT_EQ(ahead.Untaken(), std::vector<std::string>{});
  }
}

TEST(FilesAhead, WhatItCannotReadOrWasNotAskedForIsLeftToTheCaller) {
  ScopedDataDir dir;
  // The bytes begin with the genuine PNG signature, so the failure comes from what follows it. The
  // mesh below likewise has a proper header but stops inside its first block.
  dir.WriteFile("data/img/broken.png", "\x89PNG\r\n\x1a\n not really");
  dir.WriteFile("data/x_file/broken.x", "xof 0302txt 0032\nMesh {");
  FilesAhead ahead;
  {
    ScopedLogCapture log;
    ahead.Start(FilesToRead{{"data/x_file/broken.x", "data/x_file/missing.x"},
                            {"data/x_file/broken.x"},
                            {{"data/img/broken.png", 16, 16}, {"data/img/missing.png", 0, 0}}});
    MeshData mesh;
    Image picture;
    EXPECT_FALSE(ahead.TakeMesh("data/x_file/broken.x", mesh));
    EXPECT_FALSE(ahead.TakeMesh("data/x_file/missing.x", mesh));
    EXPECT_FALSE(ahead.TakePicture("data/img/broken.png", 16, 16, picture));
    EXPECT_FALSE(ahead.TakePicture("data/img/missing.png", 0, 0, picture));
    EXPECT_FALSE(ahead.TakePicture("data/img/broken.png", 32, 32, picture));  // not at that size
    EXPECT_FALSE(ahead.TakeMesh("data/x_file/broken.x", mesh));  // handed out once
    // The caller's own load reports the problem; reading ahead reported nothing.
    EXPECT_EQ(log.Text(), "");
  }
  // The first four takes fail without counting as missed, because those files were on the list.
  // Missed are the picture at a size not listed, named with that size, and the mesh asked for a
  // second time. A failed take still uses up its entry, so nothing is left untaken.
  EXPECT_EQ(ahead.Missed(), (std::vector<std::string>{"data/img/broken.png@32x32",
                                                       "data/x_file/broken.x"}));
  EXPECT_EQ(ahead.Untaken(), std::vector<std::string>{});
}

TEST(FilesAhead, ADroppedReaderLeavesNothingRunning) {
  ScopedDataDir dir;
  std::vector<PictureToRead> pictures;
  for (int i = 0; i < 8; ++i) pictures.push_back({"data/img/none" + std::to_string(i) + ".png", 0, 0});
  // Nothing is taken: the destructor stops the workers and waits for them.
  FilesAhead ahead;
  // The test has no expectations: it passes if the destructor returns. The reader is declared
  // after the scratch folder, so it is gone before the folder is.
  ahead.Start(FilesToRead{{"data/x_file/none.x"}, {"data/x_file/none.x"}, pictures});
}

}  // namespace
