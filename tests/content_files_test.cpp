/*
 * Loads the shipped data through the game's own loaders and checks that meshes, images, sounds,
 * placements and records all arrive. The fixture makes the source folder the current directory
 * before a test body runs, because the loaders look files up by relative path. The tests then fill
 * a HeadlessGame or a score table and look at the result: no empty meshes, no missing texture or
 * sound ids, and the expected counts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "audio/sound_loading.h"
#include "flow/game_assets.h"
#include "records/score_file.h"
#include "stage/placement_files.h"
#include "tests/support/headless_game.h"

// Every file the game names must be there and load through our own loaders.
namespace {

class ShippedData : public ::testing::Test {
 protected:
  // The old directory is stored before the change; the other way round TearDown would have nothing
  // to go back to.
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(QUINDLE_SOURCE_DIR);
  }
  // The current directory belongs to the whole process, so leaving it changed would affect tests
  // that run later in the same program.
  void TearDown() override { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

// Uses EXPECT so that one run lists all the missing meshes; the name is just a label for the
// message.
void ExpectLoaded(const MeshModel& model, const std::string& name) {
  EXPECT_FALSE(model.Empty()) << name;
  EXPECT_GT(model.materialCount, 0u) << name;
}

}  // namespace

TEST_F(ShippedData, EveryMeshLoads) {
  HeadlessGame h;
  LoadStartupAssets(h.game);
  // The checks come after all three loads, so a mesh loaded by an earlier call must still be there
  // after the later ones.
  LoadSceneAssets(h.game, GameState::Title);
  LoadSceneAssets(h.game, GameState::StageSelect);
  const MeshSet& m = h.game.meshes;
  ExpectLoaded(m.houseMesh, "house");
  ExpectLoaded(m.skyMesh, "sky");
  ExpectLoaded(m.firstStageSkyMesh, "sky2");
  ExpectLoaded(m.secondStageSkyMesh, "sky3");
  for (int k = 0; k < 3; ++k) {
    // Arrays count stages from 0, file names from 1.
    const std::string n = std::to_string(k + 1);
    ExpectLoaded(m.stageMesh[k], "stage" + n);
    ExpectLoaded(m.stageUntexturedMesh[k], "stage" + n + "_no_uv");
    ExpectLoaded(m.stageCollisionMesh[k], "s_wall" + n);
    ExpectLoaded(m.selectStageMesh[k], "select_stage" + n);
    ExpectLoaded(m.selectStageUntexturedMesh[k], "select_stage" + n + "_no_uv");
  }
  ExpectLoaded(m.wallMesh, "wall");
  for (int p = 0; p < 6; ++p) ExpectLoaded(m.wallPieceMesh[p], "wall piece " + std::to_string(p));
  ExpectLoaded(m.miniBallMesh, "miniball");
  ExpectLoaded(m.pinMesh, "pin");
  ExpectLoaded(m.knifeMesh, "knife");
  ExpectLoaded(m.itemEffectMesh, "item_ef_d_");
  for (int b = 0; b < 4; ++b) ExpectLoaded(h.game.player.ballMesh[b], "ball " + std::to_string(b));
  for (int c = 0; c < 2; ++c) ExpectLoaded(h.game.player.riderMesh[c], "chara " + std::to_string(c));
  for (int f = 0; f < 2; ++f) ExpectLoaded(h.game.player.wingMesh[f], "feather " + std::to_string(f));
  // Textured subsets found their images.
  for (int k = 0; k < 3; ++k) {
    // A mesh can load while an image it names does not, which ExpectLoaded would not notice. The
    // untextured meshes are left out, as they are not expected to have images.
    for (TextureId texture : m.stageMesh[k].textures) EXPECT_NE(texture, kNoTexture) << "stage " << k;
  }
}

TEST_F(ShippedData, EveryImageLoadsAtItsSize) {
  HeadlessGame h;
  LoadStartupAssets(h.game);
  // The screen and world textures checked below come from the startup load and this scene
  // together.
  LoadSceneAssets(h.game, GameState::StageIntro);
  const ScreenTextures& s = h.game.screenTextures;
  const TextureId screen[] = {s.titleTexture, s.titleUnderlineTexture, s.whiteOutTexture, s.arrowLeftTexture,
                              s.arrowRightTexture, s.stageNameTexture[0], s.stageNameTexture[1],
                              s.stageNameTexture[2], s.fastestTimeTexture, s.highScoreTexture,
                              s.newRecordTexture, s.clockDigitsTexture, s.scoreDigitsTexture,
                              s.blackOutTexture, s.speedLinesTexture, s.playBarTexture, s.playBarBackTexture,
                              s.startTexture, s.goalTexture, s.resultTexture, s.timeTexture,
                              s.miniBallIconTexture, s.pinIconTexture, s.knifeIconTexture,
                              s.rowArrowTexture, s.plusTexture, s.ruleTexture, s.scoreTexture,
                              s.leafTexture};
  for (TextureId texture : screen) EXPECT_NE(texture, kNoTexture);
  const WorldTextures& w = h.game.worldTextures;
  const TextureId world[] = {w.startSignTexture, w.arrowSignTexture, w.shadowTexture,
                             w.itemEffectTexture[0], w.itemEffectTexture[1],
                             w.itemEffectTexture[2], w.audienceTexture, w.splitBannerTexture};
  for (TextureId texture : world) EXPECT_NE(texture, kNoTexture);
  EXPECT_EQ(h.graphics.TextureWidth(s.leafTexture), 128);
  // 138 is not a power of two, so this fails if the loader rounds sizes up.
  EXPECT_EQ(h.graphics.TextureHeight(s.leafTexture), 138);
  EXPECT_EQ(h.graphics.TextureWidth(s.titleTexture), 1024);
}

TEST_F(ShippedData, EverySoundLoads) {
  HeadlessGame h;
  LoadSounds(h.game.Audio(), h.game.sounds);
  const SoundSet& s = h.game.sounds;
  // For the sounds held in arrays, the first entry stands for the rest.
  for (SoundId sound : {s.bgmTitle, s.bgmStageSelect, s.bgmGame, s.bgmResult, s.jumpSound,
                        s.jumpHighSound, s.miniBallSound[0], s.wallBreakSound[0]}) {
    EXPECT_NE(sound, kNoSound);
  }
}

TEST_F(ShippedData, PlacementFilesFillEveryStage) {
  struct Counts {
    int miniBalls, pins, knives, stands;
  };
  // The first three columns are the same totals that TheBotTakesEveryPickUp in
  // tests/bot_stages_test.cpp expects, so a change to a placement file has to be made in both
  // tables.
  const Counts expected[3] = {{45, 10, 3, 2}, {70, 20, 4, 5}, {99, 35, 7, 15}};
  HeadlessGame h;
  for (int stage = 0; stage < 3; ++stage) {
    // One game reads the three files in turn, so a read must replace the stage before it. If items
    // were added up, the second stage would show 10 + 20 = 30 pins instead of 20.
    ReadItemFile(h.game.items, stage);
    Counts got{};
    // The comparison adds 1 or 0, so entries in any state other than Present do not count.
    for (const Item& item : h.game.items.miniBalls) got.miniBalls += item.state == ItemState::Present;
    for (const Item& item : h.game.items.pins) got.pins += item.state == ItemState::Present;
    for (const Item& item : h.game.items.knives) got.knives += item.state == ItemState::Present;
    for (const Item& item : h.game.items.ballStands) got.stands += item.state == ItemState::Present;
    EXPECT_EQ(got.miniBalls, expected[stage].miniBalls) << stage;
    EXPECT_EQ(got.pins, expected[stage].pins) << stage;
    EXPECT_EQ(got.knives, expected[stage].knives) << stage;
    EXPECT_EQ(got.stands, expected[stage].stands) << stage;
  }
}

TEST_F(ShippedData, DeliveredRecordsAreReachable) {
  ScoreTable table;
  LoadScoreFile(table, kScoreFilePath);
  // In hundredths of a second: 50, 100 and 150 seconds, the same 50 per stage that the bot's rides
  // have to beat.
  const int limits[3] = {5000, 10000, 15000};
  for (int stage = 0; stage < 3; ++stage) {
    // Zero would pass the upper limit, so it is ruled out separately.
    EXPECT_GT(table.fastestTime[stage], 0);
    EXPECT_LT(table.fastestTime[stage], limits[stage]);
    EXPECT_GT(table.highScore[stage], 0);
  }
}
