/*
 * Checks that the asset loaders fill the right fields of the game with textures and meshes, and
 * that freeing empties those fields again. Tables drive the tests: a row pairs a file name with a
 * small getter for the field the file should end up in. A test writes one-pixel pictures or a
 * one-triangle mesh into the data directory, loads them through a headless game, compares the
 * fields with the table, then frees and compares again. The live counts kept by the headless
 * graphics catch a resource whose field was cleared without being released.
 */
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <string>
#include <vector>

#include "assets/texture_loading.h"
#include "flow/game_assets.h"
#include "tests/support/headless_game.h"

namespace {

// One expected texture. Width and height are what the loaded texture must report, not the size of
// the file, since the pictures written here are a single pixel. The getter reads the field anew at
// each call, so one row serves both before and after freeing.
struct TextureCase {
  const char* file;
  int width;
  int height;
  TextureId (*get)(const Game&);
};

// A lambda without captures converts to the plain function pointer the table stores. The argument
// is pasted in as text, so it can name an array element such as stageNameTexture[0] as well as a
// simple field.
#define SCREEN(field) [](const Game& g) { return g.screenTextures.field; }
#define WORLD(field) [](const Game& g) { return g.worldTextures.field; }

// The number of rows is also the number of live textures expected after a full load. A texture
// added to the loaders needs a row here, or its file is never written and its field never checked.
const TextureCase kTextures[] = {
    {"data/img/title.png", 1024, 512, SCREEN(titleTexture)},
    {"data/img/under.png", 256, 32, SCREEN(titleUnderlineTexture)},
    {"data/img/white_out.png", 2, 2, SCREEN(whiteOutTexture)},
    {"data/img/ss_left.png", 64, 64, SCREEN(arrowLeftTexture)},
    {"data/img/ss_right.png", 64, 64, SCREEN(arrowRightTexture)},
    {"data/img/stage1.png", 256, 64, SCREEN(stageNameTexture[0])},
    {"data/img/stage2.png", 256, 64, SCREEN(stageNameTexture[1])},
    {"data/img/stage3.png", 256, 64, SCREEN(stageNameTexture[2])},
    {"data/img/fastest_time.png", 256, 64, SCREEN(fastestTimeTexture)},
    {"data/img/high_score.png", 256, 64, SCREEN(highScoreTexture)},
    {"data/img/new_rec.png", 256, 64, SCREEN(newRecordTexture)},
    {"data/img/num.png", 176, 32, SCREEN(clockDigitsTexture)},
    {"data/img/score_num.png", 160, 32, SCREEN(scoreDigitsTexture)},
    {"data/img/black_out.png", 2, 2, SCREEN(blackOutTexture)},
    {"data/img/dash.png", 1024, 1024, SCREEN(speedLinesTexture)},
    {"data/img/ui.png", 1024, 64, SCREEN(playBarTexture)},
    {"data/img/ui_back.png", 1024, 64, SCREEN(playBarBackTexture)},
    {"data/img/start.png", 256, 64, SCREEN(startTexture)},
    {"data/img/Goal.png", 256, 64, SCREEN(goalTexture)},
    {"data/img/result.png", 256, 64, SCREEN(resultTexture)},
    {"data/img/time.png", 128, 32, SCREEN(timeTexture)},
    {"data/img/mini_ball.png", 64, 64, SCREEN(miniBallIconTexture)},
    {"data/img/pin.png", 64, 64, SCREEN(pinIconTexture)},
    {"data/img/knife.png", 64, 64, SCREEN(knifeIconTexture)},
    {"data/img/right.png", 32, 32, SCREEN(rowArrowTexture)},
    {"data/img/plus.png", 32, 32, SCREEN(plusTexture)},
    {"data/img/line.png", 1024, 32, SCREEN(ruleTexture)},
    {"data/img/score.png", 128, 32, SCREEN(scoreTexture)},
    {"data/img/leaf.png", 128, 138, SCREEN(leafTexture)},
    {"data/img/start_yellow.png", 128, 64, WORLD(startSignTexture)},
    {"data/img/up.png", 128, 128, WORLD(arrowSignTexture)},
    {"data/img/shadow.png", 64, 64, WORLD(shadowTexture)},
    {"data/img/item_ef_a.bmp", 128, 128, WORLD(itemEffectTexture[0])},
    {"data/img/item_ef_b.bmp", 128, 128, WORLD(itemEffectTexture[1])},
    {"data/img/item_ef_c.bmp", 128, 128, WORLD(itemEffectTexture[2])},
    {"data/img/human.png", 128, 128, WORLD(audienceTexture)},
    {"data/img/split_banner.png", 1024, 64, WORLD(splitBannerTexture)},
};

// Writes one opaque pixel and picks the encoder by extension, as the item effects are .bmp files.
// The path is relative, so a ScopedDataDir has to be in place first. The stb writers return 0 on
// failure; the ASSERT then leaves this helper but not the test that called it.
void WritePicture(const std::string& path) {
  const unsigned char pixels[4] = {200, 100, 50, 255};
  const bool bmp = path.ends_with(".bmp");
  ASSERT_NE(bmp ? stbi_write_bmp(path.c_str(), 1, 1, 4, pixels)
                : stbi_write_png(path.c_str(), 1, 1, 4, pixels, 4),
            0)
      << path;
}

bool Loaded(const std::vector<std::string>& files, const char* file) {
  for (const std::string& f : files) {
    if (f == file) return true;
  }
  return false;
}

// Checks the table both ways: a row whose file is in the list must hold a texture of the listed
// size, and any other row must hold kNoTexture. An empty list therefore means that nothing may be
// loaded, which is how the tests check freeing.
void ExpectTextures(HeadlessGame& h, const std::vector<std::string>& present) {
  for (const TextureCase& c : kTextures) {
    SCOPED_TRACE(c.file);
    const TextureId texture = c.get(h.game);
    if (!Loaded(present, c.file)) {
      EXPECT_EQ(texture, kNoTexture);
      continue;
    }
    // Leaves the helper before an empty handle reaches the size queries; the rows after it then go
    // unchecked.
    ASSERT_NE(texture, kNoTexture);
    EXPECT_EQ(h.graphics.TextureWidth(texture), c.width);
    EXPECT_EQ(h.graphics.TextureHeight(texture), c.height);
  }
}

// Loading takes three calls and freeing two: the split banner is stored in worldTextures, so
// FreeWorldTextures has to release it with the rest.
void LoadBothSets(Game& game) {
  LoadScreenTextures(game.Graphics(), game.screenTextures, game.filesAhead);
  LoadWorldTextures(game.Graphics(), game.worldTextures, game.filesAhead);
  LoadSplitTextures(game.Graphics(), game.worldTextures, game.filesAhead);
}

void FreeBothSets(Game& game) {
  FreeScreenTextures(game.Graphics(), game.screenTextures);
  FreeWorldTextures(game.Graphics(), game.worldTextures);
}

}  // namespace

TEST(TextureTables, EveryRowLoadsItsFileAtItsSize) {
  // Declared before the game, so it is destroyed after it.
  ScopedDataDir dir;
  std::vector<std::string> all;
  for (const TextureCase& c : kTextures) {
    WritePicture(c.file);
    all.push_back(c.file);
  }
  HeadlessGame h;
  // The counts below are compared with this value, so the test does not rely on the game starting
  // with no textures.
  const int before = h.graphics.LiveTextureCount();
  LoadBothSets(h.game);
  ExpectTextures(h, all);
  EXPECT_EQ(h.graphics.LiveTextureCount(), before + static_cast<int>(std::size(kTextures)));
  FreeBothSets(h.game);
  ExpectTextures(h, {});
  EXPECT_EQ(h.graphics.LiveTextureCount(), before);
}

// Besides the three good files, one name differs in case and one file has contents that cannot be
// decoded. Both must leave their fields at kNoTexture without disturbing the textures that did
// load.
TEST(TextureTables, MissingFilesStayEmptyAndFreeingTwiceIsHarmless) {
  ScopedDataDir dir;
  const std::vector<std::string> present = {"data/img/leaf.png", "data/img/item_ef_b.bmp",
                                            "data/img/num.png"};
  for (const std::string& file : present) WritePicture(file);
  WritePicture("data/img/goal.png");  // the name is "Goal.png"; case counts
  dir.WriteFile("data/img/title.png", "not a picture");
  HeadlessGame h;
  const int before = h.graphics.LiveTextureCount();
  LoadBothSets(h.game);
  ExpectTextures(h, present);
  FreeBothSets(h.game);
  // The first round must have reset the handles to kNoTexture, otherwise this one would release
  // the same textures again and upset the live count.
  FreeBothSets(h.game);
  ExpectTextures(h, {});
  EXPECT_EQ(h.graphics.LiveTextureCount(), before);
}

namespace {

// One triangle in the plane y = 0 with corners (0,0,0), (0,0,4) and (4,0,0). Its single face uses
// material 0; material 1 belongs to no face but still counts, and names a picture that no test
// writes.
const char kTriangle[] = R"(xof 0302txt 0032
Mesh {
 3;
 0.0;0.0;0.0;,
 0.0;0.0;4.0;,
 4.0;0.0;0.0;;
 1;
 3;0,1,2;;
 MeshMaterialList {
  2;
  1;
  0;;
  Material {
   1.0;1.0;1.0;1.0;;
   1.0;
   0.0;0.0;0.0;;
   0.0;0.0;0.0;;
   TextureFilename {
    "data/img/skin.png";
   }
  }
  Material {
   0.5;0.5;0.5;1.0;;
   1.0;
   0.0;0.0;0.0;;
   0.0;0.0;0.0;;
   TextureFilename {
    "data/img/absent.png";
   }
  }
 }
}
)";

// The file name is bare; the tests put data/x_file/ in front of it. The getter returns a
// reference, so it shows the model as it is at the time of the call.
struct MeshCase {
  const char* file;
  GameState loadedBy;  // Title here stands for start-up as well
  const MeshModel& (*get)(const Game&);
};

// The return type is spelled out because a lambda would otherwise return the model by value, and
// its pointer would not match the type of MeshCase::get.
#define MESH(field) [](const Game& g) -> const MeshModel& { return g.meshes.field; }

const MeshCase kStartupMeshes[] = {
    {"house.x", GameState::Title, MESH(houseMesh)},
    {"sky.x", GameState::Title, MESH(skyMesh)},
    {"sky2.x", GameState::Title, MESH(firstStageSkyMesh)},
    {"sky3.x", GameState::Title, MESH(secondStageSkyMesh)},
};

// The Title rows are the stages with their untextured and collision versions; the StageSelect rows
// are the selection models, wall pieces and pickups.
const MeshCase kSceneMeshes[] = {
    {"stage1.x", GameState::Title, MESH(stageMesh[0])},
    {"stage2.x", GameState::Title, MESH(stageMesh[1])},
    {"stage3.x", GameState::Title, MESH(stageMesh[2])},
    {"stage1_no_uv.x", GameState::Title, MESH(stageUntexturedMesh[0])},
    {"stage2_no_uv.x", GameState::Title, MESH(stageUntexturedMesh[1])},
    {"stage3_no_uv.x", GameState::Title, MESH(stageUntexturedMesh[2])},
    {"s_wall.x", GameState::Title, MESH(stageCollisionMesh[0])},
    {"s_wall2.x", GameState::Title, MESH(stageCollisionMesh[1])},
    {"s_wall3.x", GameState::Title, MESH(stageCollisionMesh[2])},
    {"select_stage1.x", GameState::StageSelect, MESH(selectStageMesh[0])},
    {"select_stage2.x", GameState::StageSelect, MESH(selectStageMesh[1])},
    {"select_stage3.x", GameState::StageSelect, MESH(selectStageMesh[2])},
    {"select_stage1_no_uv.x", GameState::StageSelect, MESH(selectStageUntexturedMesh[0])},
    {"select_stage2_no_uv.x", GameState::StageSelect, MESH(selectStageUntexturedMesh[1])},
    {"select_stage3_no_uv.x", GameState::StageSelect, MESH(selectStageUntexturedMesh[2])},
    {"wall.x", GameState::StageSelect, MESH(wallMesh)},
    {"wall_a.x", GameState::StageSelect, MESH(wallPieceMesh[0])},
    {"wall_b.x", GameState::StageSelect, MESH(wallPieceMesh[1])},
    {"wall_c.x", GameState::StageSelect, MESH(wallPieceMesh[2])},
    {"wall_d.x", GameState::StageSelect, MESH(wallPieceMesh[3])},
    {"wall_e.x", GameState::StageSelect, MESH(wallPieceMesh[4])},
    {"wall_f.x", GameState::StageSelect, MESH(wallPieceMesh[5])},
    {"miniball.x", GameState::StageSelect, MESH(miniBallMesh)},
    {"pin.x", GameState::StageSelect, MESH(pinMesh)},
    {"knife.x", GameState::StageSelect, MESH(knifeMesh)},
    {"item_ef_d_.x", GameState::StageSelect, MESH(itemEffectMesh)},
};

// Which scene sets have been loaded so far.
void ExpectSceneMeshes(const Game& game, bool title, bool stageSelect) {
  for (const MeshCase& c : kSceneMeshes) {
    SCOPED_TRACE(c.file);
    const bool loaded = c.loadedBy == GameState::Title ? title : stageSelect;
    // Compares in both directions, so a mesh loaded too early fails just as a missing one does.
    EXPECT_EQ(c.get(game).Empty(), !loaded);
  }
}

}  // namespace

// All the files exist before the first load, so an empty mesh means that the state did not ask for
// it, not that its file was absent.
TEST(MeshTables, EachStateLoadsItsOwnSetUnderItsFileNames) {
  ScopedDataDir dir;
  for (const MeshCase& c : kSceneMeshes) dir.WriteFile(std::string("data/x_file/") + c.file, kTriangle);
  HeadlessGame h;
  // These states must load nothing from either set.
  for (GameState other : {GameState::TitleFadeOut, GameState::StageIntro, GameState::Playing, GameState::Goal, GameState::Result}) {
    LoadSceneAssets(h.game, other);
  }
  ExpectSceneMeshes(h.game, false, false);
  LoadSceneAssets(h.game, GameState::Title);
  ExpectSceneMeshes(h.game, true, false);
  // The title set has to survive this second load, hence true for both flags.
  LoadSceneAssets(h.game, GameState::StageSelect);
  ExpectSceneMeshes(h.game, true, true);

  // The collision meshes answer ray casts without any conversion.
  const RayHit hit = IntersectMeshModel(h.game.meshes.stageCollisionMesh[1], {1, 3, 1}, {0, -1, 0});
  // The ray starts at height 3 over x = 1, z = 1, which is inside the triangle as 1 + 1 < 4. It
  // points straight down with length 1, so it meets y = 0 at t = 3.
  EXPECT_TRUE(hit.hit);
  EXPECT_NEAR(hit.t, 3.0f, 1e-5f);

  FreeStartupMeshes(h.game);
  FreeSceneMeshes(h.game);
  ExpectSceneMeshes(h.game, false, false);
  EXPECT_EQ(h.graphics.LiveMeshCount(), 0);
}

// Writes just some of the files, so the fields whose files are absent must stay empty while their
// neighbours load.
TEST(MeshTables, StartupLoadsTheBackdropAndBothTextureSets) {
  ScopedDataDir dir;
  dir.WriteFile("data/x_file/house.x", kTriangle);
  dir.WriteFile("data/x_file/sky2.x", kTriangle);
  WritePicture("data/img/skin.png");
  WritePicture("data/img/Goal.png");
  WritePicture("data/img/shadow.png");
  HeadlessGame h;
  LoadStartupAssets(h.game);
  EXPECT_TRUE(h.game.flow.fadeInDone);
  for (const MeshCase& c : kStartupMeshes) {
    SCOPED_TRACE(c.file);
    const bool present = std::string(c.file) == "house.x" || std::string(c.file) == "sky2.x";
    EXPECT_EQ(c.get(h.game).Empty(), !present);
  }
  ExpectTextures(h, {"data/img/Goal.png", "data/img/shadow.png"});

  // Mesh textures resolve against the working directory; an absent one stays empty.
  const MeshModel& house = h.game.meshes.houseMesh;
  // Stops the test if the count is wrong, before the two texture slots are indexed.
  ASSERT_EQ(house.materialCount, 2u);
  EXPECT_NE(house.textures[0], kNoTexture);
  EXPECT_EQ(house.textures[1], kNoTexture);

  // The player's meshes go with the rest, and freeing twice is harmless.
  LoadMeshModel(h.game.Graphics(), "data/x_file/house.x", h.game.player.ballMesh[3]);
  LoadMeshModel(h.game.Graphics(), "data/x_file/house.x", h.game.player.riderMesh[1]);
  FreeStartupMeshes(h.game);
  FreeSceneMeshes(h.game);
  FreeStartupMeshes(h.game);
  FreeSceneMeshes(h.game);
  EXPECT_TRUE(h.game.player.ballMesh[3].Empty());
  EXPECT_TRUE(h.game.player.riderMesh[1].Empty());
  // The reference still names the field in the game, so it sees the model emptied by the calls
  // above.
  EXPECT_TRUE(house.Empty());
  EXPECT_EQ(h.graphics.LiveMeshCount(), 0);
  FreeBothSets(h.game);
  // The house's skin.png is in neither texture set, so reaching zero also needs the mesh freeing
  // to release the textures of its materials.
  EXPECT_EQ(h.graphics.LiveTextureCount(), 0);
}
