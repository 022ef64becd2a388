/*
 * Fills the game's mesh and texture slots at startup and on the way into a scene, frees the meshes
 * again in two groups, and lists beforehand the files startup reads. The backdrops and the title
 * scene are each described by a table of file names and a function giving the slots, paired by
 * position. Loading walks both, while StartupFiles walks only the names. The loads hand
 * game.filesAhead to the loaders, except for the split textures, which are made on the first way
 * into a stage.
 */
#include "flow/game_assets.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "assets/panel_textures.h"
#include "assets/texture_loading.h"
#include "flow/prepare_player.h"
#include "player/player_setup.h"
#include "stage/placement_files.h"

namespace {

constexpr const char* kMeshFolder = "data/x_file/";

void LoadNamed(Game& game, const char* name, MeshModel& model, MeshUse use = MeshUse::Drawn) {
  const std::string path = std::string(kMeshFolder) + name;
  LoadMeshModel(game.Graphics(), path.c_str(), model, use, game.filesAhead);
}

// The use travels with the name so that loading and listing agree on which meshes are ray cast.
struct MeshFile {
  const char* name;
  MeshUse use;
};

// The backdrops, loaded first of all.
constexpr MeshFile kBackdropFiles[] = {
    {"house.x", MeshUse::Drawn}, {"sky.x", MeshUse::Drawn},
    {"sky2.x", MeshUse::Drawn},  {"sky3.x", MeshUse::Drawn},
};

// The order must follow kBackdropFiles, because LoadAll pairs the two by index: "sky2.x" at index
// 2 goes into firstStageSkyMesh. The size check below would not notice two slots that changed
// places.
auto BackdropSlots(MeshSet& meshes) {
  return std::array{&meshes.houseMesh, &meshes.skyMesh, &meshes.firstStageSkyMesh, &meshes.secondStageSkyMesh};
}

// The title's scene: the stages and their collision meshes.
constexpr MeshFile kTitleSceneFiles[] = {
    {"stage1.x", MeshUse::Drawn},       {"stage2.x", MeshUse::Drawn},
    {"stage3.x", MeshUse::Drawn},       {"stage1_no_uv.x", MeshUse::Drawn},
    {"stage2_no_uv.x", MeshUse::Drawn}, {"stage3_no_uv.x", MeshUse::Drawn},
    {"s_wall.x", MeshUse::RayCast},     {"s_wall2.x", MeshUse::RayCast},
    {"s_wall3.x", MeshUse::RayCast},
};

// The order follows kTitleSceneFiles: three drawn stages, three without texture coordinates, then
// three collision meshes, so "s_wall.x" at index 6 goes into stageCollisionMesh[0].
auto TitleSceneSlots(MeshSet& meshes) {
  return std::array{&meshes.stageMesh[0],          &meshes.stageMesh[1],
                    &meshes.stageMesh[2],          &meshes.stageUntexturedMesh[0],
                    &meshes.stageUntexturedMesh[1],      &meshes.stageUntexturedMesh[2],
                    &meshes.stageCollisionMesh[0], &meshes.stageCollisionMesh[1],
                    &meshes.stageCollisionMesh[2]};
}

// Stops the build when a file is added without its slot, or a slot without its file. The call
// stands inside decltype, so it is never run and no MeshSet is made.
static_assert(std::tuple_size_v<decltype(BackdropSlots(std::declval<MeshSet&>()))> ==
              std::size(kBackdropFiles));
static_assert(std::tuple_size_v<decltype(TitleSceneSlots(std::declval<MeshSet&>()))> ==
              std::size(kTitleSceneFiles));

// N is deduced from both the table and the slots, so lists of different lengths do not compile.
template <std::size_t N>
void LoadAll(Game& game, const MeshFile (&files)[N], const std::array<MeshModel*, N>& slots) {
  for (std::size_t i = 0; i < N; ++i) LoadNamed(game, files[i].name, *slots[i], files[i].use);
}

// Builds each path just as LoadNamed does, so that the listed paths equal those asked for when
// loading. A ray-cast file goes into both lists, because its mesh has to be read as well.
template <std::size_t N>
void ListAll(const MeshFile (&files)[N], FilesToRead& toRead) {
  for (const MeshFile& file : files) {
    const std::string path = std::string(kMeshFolder) + file.name;
    toRead.meshes.push_back(path);
    if (file.use == MeshUse::RayCast) toRead.rayCast.push_back(path);
  }
}

// The breakable wall is ray cast, once per wall in the wall's own frame.
void LoadStageSelectScene(Game& game) {
  MeshSet& meshes = game.meshes;
  LoadNamed(game, "select_stage1.x", meshes.selectStageMesh[0]);
  LoadNamed(game, "select_stage2.x", meshes.selectStageMesh[1]);
  LoadNamed(game, "select_stage3.x", meshes.selectStageMesh[2]);
  LoadNamed(game, "select_stage1_no_uv.x", meshes.selectStageUntexturedMesh[0]);
  LoadNamed(game, "select_stage2_no_uv.x", meshes.selectStageUntexturedMesh[1]);
  LoadNamed(game, "select_stage3_no_uv.x", meshes.selectStageUntexturedMesh[2]);
  LoadNamed(game, "wall.x", meshes.wallMesh, MeshUse::RayCast);
  // The position in this list is the piece's index in wallPieceMesh, so "wall_c.x" becomes piece
  // 2.
  const char* const pieces[6] = {"wall_a.x", "wall_b.x", "wall_c.x",
                                 "wall_d.x", "wall_e.x", "wall_f.x"};
  for (int i = 0; i < 6; ++i) LoadNamed(game, pieces[i], meshes.wallPieceMesh[i]);
  LoadNamed(game, "miniball.x", meshes.miniBallMesh);
  LoadNamed(game, "pin.x", meshes.pinMesh);
  LoadNamed(game, "knife.x", meshes.knifeMesh);
  LoadNamed(game, "item_ef_d_.x", meshes.itemEffectMesh);
}

}  // namespace

// Leaves the title's stages to LoadSceneAssets. The fade-in flag is set last, once the loads
// before it have returned.
void LoadStartupAssets(Game& game) {
  LoadAll(game, kBackdropFiles, BackdropSlots(game.meshes));
  PreparePlayer(game);
  ClearItems(game.items);
  LoadScreenTextures(game.Graphics(), game.screenTextures, game.filesAhead);
  LoadWorldTextures(game.Graphics(), game.worldTextures, game.filesAhead);
  game.flow.fadeInDone = true;
}

// The states exclude one another, so at most one branch runs in a call. The title and stage select
// branches load whenever they are called, while the stage intro's textures are made only as long
// as splitBannerTexture is still kNoTexture.
void LoadSceneAssets(Game& game, GameState state) {
  if (state == GameState::Title) LoadAll(game, kTitleSceneFiles, TitleSceneSlots(game.meshes));
  if (state == GameState::StageSelect) LoadStageSelectScene(game);
  // Made last of all, on the first way into a stage, so nothing made before
  // changes its id.
  if (state == GameState::StageIntro && game.worldTextures.splitBannerTexture == kNoTexture) {
    LoadSplitTextures(game.Graphics(), game.worldTextures, nullptr);
  }
}

// The ball meshes freed here are also the ones DrawItems puts on the ball stands, and DrawGhost
// draws the ghost with game.player, so neither may be drawn after this without loading again.
void FreeStartupMeshes(Game& game) {
  GraphicsDevice& device = game.Graphics();
  MeshSet& meshes = game.meshes;
  Player& player = game.player;
  FreeMeshModel(device, meshes.houseMesh);
  FreeMeshModel(device, meshes.skyMesh);
  FreeMeshModel(device, meshes.firstStageSkyMesh);
  FreeMeshModel(device, meshes.secondStageSkyMesh);
  for (MeshModel& model : player.riderMesh) FreeMeshModel(device, model);
  for (MeshModel& model : player.wingMesh) FreeMeshModel(device, model);
  for (MeshModel& model : player.ballMesh) FreeMeshModel(device, model);
}

// Covers the slots of both the title and the stage select branch of LoadSceneAssets. A mesh added
// to either branch needs its line here too.
void FreeSceneMeshes(Game& game) {
  GraphicsDevice& device = game.Graphics();
  MeshSet& meshes = game.meshes;
  for (int stage = 0; stage < 3; ++stage) {
    FreeMeshModel(device, meshes.stageMesh[stage]);
    FreeMeshModel(device, meshes.stageUntexturedMesh[stage]);
    FreeMeshModel(device, meshes.selectStageMesh[stage]);
    FreeMeshModel(device, meshes.selectStageUntexturedMesh[stage]);
  }
  for (MeshModel& model : meshes.stageCollisionMesh) FreeMeshModel(device, model);
  FreeMeshModel(device, meshes.wallMesh);
  for (MeshModel& model : meshes.wallPieceMesh) FreeMeshModel(device, model);
  FreeMeshModel(device, meshes.miniBallMesh);
  FreeMeshModel(device, meshes.pinMesh);
  FreeMeshModel(device, meshes.knifeMesh);
  FreeMeshModel(device, meshes.itemEffectMesh);
}

// The four backdrops and nine title files go into the mesh list, and the three "s_wall" files
// among them also into the ray-cast list. The stage select meshes are not named here, so a file
// moved between the scenes changes what is read ahead.
FilesToRead StartupFiles() {
  FilesToRead files;
  ListAll(kBackdropFiles, files);
  ListPlayerMeshFiles(files.meshes);
  ListAll(kTitleSceneFiles, files);
  ListStartupTextureFiles(files.pictures);
  ListPanelTextureFiles(files.pictures);
  return files;
}
