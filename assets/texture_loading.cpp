/*
 * Fills and empties the screen and world texture structs from tables of picture files. Each table
 * has a slot function that returns pointers into the given struct in the table's row order, and
 * LoadAll walks both by index, so a row's position alone decides which texture its file ends up
 * in. Freeing goes through the same slot functions, and ListStartupTextureFiles hands out the
 * screen and world rows without loading them.
 */
#include "assets/texture_loading.h"

#include <array>
#include <cstddef>
#include <utility>

namespace {

// Screen images in loading order, at the sizes the screen layer's source
// rectangles are measured in.
constexpr TextureFile kScreenFiles[] = {
    {"data/img/title.png", 1024, 512},      {"data/img/under.png", 256, 32},
    {"data/img/white_out.png", 2, 2},       {"data/img/ss_left.png", 64, 64},
    {"data/img/ss_right.png", 64, 64},      {"data/img/stage1.png", 256, 64},
    {"data/img/stage2.png", 256, 64},       {"data/img/stage3.png", 256, 64},
    {"data/img/fastest_time.png", 256, 64}, {"data/img/high_score.png", 256, 64},
    {"data/img/new_rec.png", 256, 64},      {"data/img/num.png", 176, 32},
    {"data/img/score_num.png", 160, 32},    {"data/img/black_out.png", 2, 2},
    {"data/img/dash.png", 1024, 1024},      {"data/img/ui.png", 1024, 64},
    {"data/img/ui_back.png", 1024, 64},     {"data/img/start.png", 256, 64},
    {"data/img/Goal.png", 256, 64},         {"data/img/result.png", 256, 64},
    {"data/img/time.png", 128, 32},         {"data/img/mini_ball.png", 64, 64},
    {"data/img/pin.png", 64, 64},           {"data/img/knife.png", 64, 64},
    {"data/img/right.png", 32, 32},         {"data/img/plus.png", 32, 32},
    {"data/img/line.png", 1024, 32},        {"data/img/score.png", 128, 32},
    {"data/img/leaf.png", 128, 138},
};

// The texture each row of kScreenFiles goes into, in the same order.
auto ScreenSlots(ScreenTextures& t) {
  // The pointers lead into t itself, so the array must not outlive it. Row and slot match by
  // position: the twelfth row, num.png, lands in clockDigitsTexture, the twelfth pointer. A row
  // added or moved in kScreenFiles needs the same change here.
  return std::array{
      &t.titleTexture,        &t.titleUnderlineTexture,        &t.whiteOutTexture,
      &t.arrowLeftTexture,       &t.arrowRightTexture,      &t.stageNameTexture[0],
      &t.stageNameTexture[1], &t.stageNameTexture[2], &t.fastestTimeTexture,
      &t.highScoreTexture,    &t.newRecordTexture,    &t.clockDigitsTexture,
      &t.scoreDigitsTexture,     &t.blackOutTexture,     &t.speedLinesTexture,
      &t.playBarTexture,           &t.playBarBackTexture,       &t.startTexture,
      &t.goalTexture,         &t.resultTexture,       &t.timeTexture,
      &t.miniBallIconTexture, &t.pinIconTexture,      &t.knifeIconTexture,
      &t.rowArrowTexture,        &t.plusTexture,         &t.ruleTexture,
      &t.scoreTexture,        &t.leafTexture};
}

// In-world textures in loading order.
constexpr TextureFile kWorldFiles[] = {
    {"data/img/start_yellow.png", 128, 64}, {"data/img/up.png", 128, 128},
    {"data/img/shadow.png", 64, 64},        {"data/img/item_ef_a.bmp", 128, 128},
    {"data/img/item_ef_b.bmp", 128, 128},   {"data/img/item_ef_c.bmp", 128, 128},
    {"data/img/human.png", 128, 128},
};

// splitBannerTexture is left out because it has its own table and load call; the two slot
// functions together cover the whole of WorldTextures.
auto WorldSlots(WorldTextures& t) {
  return std::array{&t.startSignTexture,   &t.arrowSignTexture,
                    &t.shadowTexture,        &t.itemEffectTexture[0],
                    &t.itemEffectTexture[1], &t.itemEffectTexture[2],
                    &t.audienceTexture};
}

// Loaded on its own, after the rest.
constexpr TextureFile kSplitFiles[] = {
    {"data/img/split_banner.png", 1024, 64},
};

auto SplitSlots(WorldTextures& t) { return std::array{&t.splitBannerTexture}; }

// Every file row has its texture and every texture its row.
static_assert(std::tuple_size_v<decltype(ScreenSlots(std::declval<ScreenTextures&>()))> ==
              std::size(kScreenFiles));
// decltype does not run the call, so no struct is built; the count comes from the array type, here
// seven pointers against seven rows. The check cannot see two entries in the wrong order.
static_assert(std::tuple_size_v<decltype(WorldSlots(std::declval<WorldTextures&>()))> ==
              std::size(kWorldFiles));
static_assert(std::tuple_size_v<decltype(SplitSlots(std::declval<WorldTextures&>()))> ==
              std::size(kSplitFiles));

// N is deduced from the table and from the slot array, so a call with unequal lengths does not
// compile. Each slot is overwritten without a release, so textures loaded earlier must be freed
// before the same struct is loaded again.
template <std::size_t N>
void LoadAll(GraphicsDevice& device, const TextureFile (&files)[N],
             const std::array<TextureId*, N>& slots, FilesAhead* ahead) {
  for (std::size_t i = 0; i < N; ++i) {
    *slots[i] = LoadTextureFile(device, files[i].path, files[i].width, files[i].height, ahead);
  }
}

// Empty slots are skipped and released ones are emptied, so a struct that is partly loaded or
// already freed can be passed in.
template <std::size_t N>
void FreeAll(GraphicsDevice& device, const std::array<TextureId*, N>& slots) {
  for (TextureId* slot : slots) {
    if (*slot != kNoTexture) device.ReleaseTexture(*slot);
    *slot = kNoTexture;
  }
}

}  // namespace

void LoadScreenTextures(GraphicsDevice& device, ScreenTextures& textures, FilesAhead* ahead) {
  LoadAll(device, kScreenFiles, ScreenSlots(textures), ahead);
}

void LoadWorldTextures(GraphicsDevice& device, WorldTextures& textures, FilesAhead* ahead) {
  LoadAll(device, kWorldFiles, WorldSlots(textures), ahead);
}

void LoadSplitTextures(GraphicsDevice& device, WorldTextures& textures, FilesAhead* ahead) {
  LoadAll(device, kSplitFiles, SplitSlots(textures), ahead);
}

void FreeScreenTextures(GraphicsDevice& device, ScreenTextures& textures) {
  FreeAll(device, ScreenSlots(textures));
}

// Covers both world tables, so the banner needs no free call of its own; if it was not loaded, its
// slot still holds kNoTexture and is passed over.
void FreeWorldTextures(GraphicsDevice& device, WorldTextures& textures) {
  FreeAll(device, WorldSlots(textures));
  FreeAll(device, SplitSlots(textures));
}

// Rows are appended after whatever the list already holds. The split banner is not among them.
void ListStartupTextureFiles(std::vector<PictureToRead>& pictures) {
  ListTextureFiles(kScreenFiles, pictures);
  ListTextureFiles(kWorldFiles, pictures);
}
