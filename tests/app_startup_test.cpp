#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup.h"
#include "tests/support/headless_game.h"
#include "tests/support/null_graphics.h"
#include "tests/support/ride_stage_one.h"

namespace {

// A device that does nothing but list the releases, in order.
class ReleaseLog final : public NullGraphics {
 public:
  // Meshes and textures share one list, so their order relative to each other is recorded too.
  std::vector<std::string> released;
  void ReleaseMesh(MeshId mesh) override { released.push_back("mesh " + std::to_string(mesh)); }
  void ReleaseTexture(TextureId texture) override {
    released.push_back("texture " + std::to_string(texture));
  }
};

// Missing files are no error: the start runs through and leaves empty meshes, no texture and zero
// records.
TEST(Startup, EmptyDataFolderLeavesEverythingEmptyOnTheTitle) {
  ScopedDataDir data;
  HeadlessGame h;
  // Set to something other than Title, so that the Title found afterwards is StartGame's doing.
  h.game.flow.gameState = GameState::Playing;
  StartGame(h.game);
  EXPECT_EQ(h.game.flow.gameState, GameState::Title);
  EXPECT_EQ(h.graphics.LiveMeshCount(), 0);
  EXPECT_EQ(h.graphics.LiveTextureCount(), 0);
  EXPECT_TRUE(h.game.meshes.houseMesh.Empty());
  EXPECT_TRUE(h.game.meshes.stageMesh[0].Empty());
  EXPECT_EQ(h.game.screenTextures.titleTexture, kNoTexture);
  EXPECT_EQ(h.game.scores.fastestTime[0], 0);
  EXPECT_EQ(h.game.scores.highScore[2], 0);

  ShutdownGame(h.game);
  EXPECT_EQ(h.graphics.LiveMeshCount(), 0);
  EXPECT_EQ(h.graphics.LiveTextureCount(), 0);
}

// The direction is the way the light travels, so light from above has y = -1.
TEST(Startup, SetsTheGreyLightFromAbove) {
  ScopedDataDir data;
  HeadlessGame h;
  StartGame(h.game);
  EXPECT_FLOAT_EQ(h.graphics.light.diffuse.r, 0.3f);
  EXPECT_FLOAT_EQ(h.graphics.light.diffuse.g, 0.3f);
  EXPECT_FLOAT_EQ(h.graphics.light.diffuse.b, 0.3f);
  EXPECT_FLOAT_EQ(h.graphics.light.diffuse.a, 0.0f);
  EXPECT_FLOAT_EQ(h.graphics.light.direction.x, 0.0f);
  EXPECT_FLOAT_EQ(h.graphics.light.direction.y, -1.0f);
  EXPECT_FLOAT_EQ(h.graphics.light.direction.z, 0.0f);
}

TEST(Startup, ShutdownGivesBackThePrimaryVolumeAndPanFoundAtStart) {
  ScopedDataDir data;
  HeadlessGame h;
  // Set before StartGame, which has to note these values. They differ from the ones set later, so
  // only a real restore passes.
  h.audio.primaryVolume = -1200;
  h.audio.primaryPan = 300;
  StartGame(h.game);
  h.audio.primaryVolume = -10000;  // the music switch silences the primary buffer
  h.audio.primaryPan = 0;
  ShutdownGame(h.game);
  EXPECT_EQ(h.audio.primaryVolume, -1200);
  EXPECT_EQ(h.audio.primaryPan, 300);
}

// Every mesh gets its place in the expected order as its id, so a correct shutdown logs rising
// numbers. StartGame is not called: the ids are written straight into the game, and ReleaseLog
// merely notes them.
TEST(Startup, ShutdownFreesStartupMeshesThenTexturesThenTheStageSets) {
  ReleaseLog graphics;
  HeadlessAudio audio;
  HeadlessSystem system;
  Game game(Platform{&graphics, &audio, &system});
  MeshSet& m = game.meshes;
  Player& p = game.player;
  // Numbered in the order they must go.
  std::vector<MeshModel*> order = {&m.houseMesh,      &m.skyMesh,        &m.firstStageSkyMesh,
                                   &m.secondStageSkyMesh,       &p.riderMesh[0],   &p.riderMesh[1],
                                   &p.wingMesh[0], &p.wingMesh[1], &p.ballMesh[0],
                                   &p.ballMesh[1],    &p.ballMesh[2],    &p.ballMesh[3]};
  // The split point, 12 here: meshes 1 to 12 go first, then the two textures, then the rest from
  // mesh 13, which is the first stage's stageMesh.
  const std::size_t startupMeshes = order.size();
  for (int stage = 0; stage < 3; ++stage) {
    for (MeshModel* model : {&m.stageMesh[stage], &m.stageUntexturedMesh[stage],
                             &m.selectStageMesh[stage], &m.selectStageUntexturedMesh[stage]}) {
      order.push_back(model);
    }
  }
  for (MeshModel& model : m.stageCollisionMesh) order.push_back(&model);
  order.push_back(&m.wallMesh);
  for (MeshModel& model : m.wallPieceMesh) order.push_back(&model);
  for (MeshModel* model : {&m.miniBallMesh, &m.pinMesh, &m.knifeMesh, &m.itemEffectMesh}) {
    order.push_back(model);
  }
  // Ids start at 1; the texture ids 1001 and 2001 are set apart to be easy to tell from them.
  for (std::size_t i = 0; i < order.size(); ++i) order[i]->mesh = static_cast<MeshId>(i + 1);
  game.screenTextures.titleTexture = 1001;
  game.worldTextures.shadowTexture = 2001;

  ShutdownGame(game);
  std::vector<std::string> expected;
  for (std::size_t i = 1; i <= startupMeshes; ++i) expected.push_back("mesh " + std::to_string(i));
  expected.push_back("texture 1001");
  expected.push_back("texture 2001");
  for (std::size_t i = startupMeshes + 1; i <= order.size(); ++i) {
    expected.push_back("mesh " + std::to_string(i));
  }
  // Comparing the whole list also catches a mesh that is released twice or left out.
  EXPECT_EQ(graphics.released, expected);
}

}  // namespace

namespace {

// Asked to end from its nth question on (0: from the first).
class EndsFromQuestion final : public SystemPlatform {
 public:
  explicit EndsFromQuestion(int n) : n_(n) {}
  std::uint64_t TimeUs() override { return 0; }
  std::uint32_t CalendarSeconds() override { return 0; }
  bool KeyDown(Key) override { return false; }
  bool BindKey(Key, const std::string&) override { return true; }
  const char* TakePressedKeyName() override { return nullptr; }
  PadState Pad() override { return {}; }
  SystemEvent PollEvent() override { return SystemEvent::None; }
  // Counts each question as it answers. With n_ = 2 the first two answers are false, and the third
  // and later ones true.
  bool EndRequested() override { return asked_++ >= n_; }
  void WaitForEvent(std::uint32_t) override {}

 private:
  int n_;
  int asked_ = 0;
};

}  // namespace

// An end request between two loading steps stops the start-up there: no
// step after it loads anything, and shutdown frees what the earlier ones did.
TEST(Startup, AnEndRequestStopsBetweenStepsAndShutdownFreesWhatWasLoaded) {
  ScopedDataDir dir;
  // Without real data every count would stay zero and the comparisons below would prove nothing.
  CopyGameData(dir);
  int lastMeshes = 0;
  int lastTextures = 0;
  bool finished = false;
  // Each turn lets the start-up get one question further. The limit of 12 ends the loop even if
  // StartGame never finishes.
  for (int n = 0; n < 12 && !finished; ++n) {
    SCOPED_TRACE("asked to end from question " + std::to_string(n));
    HeadlessGame h;
    EndsFromQuestion ends(n);
    // True means the start-up ran to its end, which also ends the loop.
    finished = StartGame(h.game, nullptr, &ends);
    const int meshes = h.graphics.LiveMeshCount();
    const int textures = h.graphics.LiveTextureCount();
    // A request at the very first question must stop the start before anything is loaded.
    if (n == 0) {
      EXPECT_EQ(meshes + textures, 0);
    }
    // Getting further can only add to what is loaded, so the counts may stay level but not fall.
    EXPECT_GE(meshes, lastMeshes);
    EXPECT_GE(textures, lastTextures);
    lastMeshes = meshes;
    lastTextures = textures;
    ShutdownGame(h.game);
    EXPECT_EQ(h.graphics.LiveMeshCount(), 0);
    EXPECT_EQ(h.graphics.LiveTextureCount(), 0);
  }
  EXPECT_TRUE(finished);  // never asked to end within the start-up
  // A start that is given no system to ask must load just as much as the one that was asked
  // throughout and finished.
  HeadlessGame whole;
  ASSERT_TRUE(StartGame(whole.game));
  EXPECT_EQ(whole.graphics.LiveMeshCount(), lastMeshes);
  EXPECT_EQ(whole.graphics.LiveTextureCount(), lastTextures);
  ShutdownGame(whole.game);
}
