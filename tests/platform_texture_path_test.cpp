/*
 * Checks that a texture name from a mesh file is resolved to an existing file, first as given from
 * the working directory and then beside the mesh.
 */
#include <gtest/gtest.h>

#include "platform/texture_path.h"
#include "tests/support/headless_game.h"

// Names other tools write into their .x files, and where each is found.
TEST(TexturePath, TriesTheWorkingDirectoryThenTheMeshFolder) {
  ScopedDataDir dir;
  dir.WriteFile("data/img/shared.png", "x");
  dir.WriteFile("data/x_file/mod/local.png", "x");
  dir.WriteFile("data/x_file/mod/textures/deep.png", "x");
  dir.WriteFile("data/x_file/mod/data/img/shared.png", "x");  // the working directory wins
  const std::string mesh = "data/x_file/mod/model.x";
  struct Case {
    const char* name;
    const char* expected;
  };
  const Case cases[] = {
      {"data/img/shared.png", "data/img/shared.png"},
      {"data\\img\\shared.png", "data/img/shared.png"},
      {"local.png", "data/x_file/mod/local.png"},
      {".\\local.png", "data/x_file/mod/./local.png"},
      {"textures\\deep.png", "data/x_file/mod/textures/deep.png"},
      {"C:\\Users\\me\\models\\local.png", "data/x_file/mod/local.png"},
      {"absent.png", "absent.png"},
      {"", ""},
  };
  for (const Case& c : cases) {
    // Results are compared as text, so the "./" from ".\local.png" stays in the path. A drive path
    // that is not found falls back to its last part in the mesh folder, and a name found nowhere
    // comes back as it was.
    EXPECT_EQ(ResolveTextureFile(mesh, c.name), c.expected) << c.name;
  }
  EXPECT_EQ(ResolveTextureFile("model.x", "data\\img\\shared.png"), "data/img/shared.png");
}
