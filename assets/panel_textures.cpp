/*
 * Ties each panel picture to its texture by position alone: row i of the file table fills slot i.
 */
#include "assets/panel_textures.h"

#include "assets/texture_loading.h"

#include <cstddef>
#include <iterator>

namespace {

constexpr TextureFile kPanelFiles[] = {
    {"data/img/panel.png", 512, 512},
    {"data/img/quit_question.png", 512, 160},
    {"data/img/letters.png", 512, 256},
};

}  // namespace

void LoadPanelTextures(GraphicsDevice& device, PanelTextures& t, FilesAhead* ahead) {
  TextureId* const slots[] = {&t.frameTexture, &t.quitQuestionTexture, &t.lettersTexture};
  // This compares the counts only, so a new picture needs its row and its slot at the same
  // position.
  static_assert(std::size(slots) == std::size(kPanelFiles));
  for (std::size_t i = 0; i < std::size(slots); ++i) {
    const TextureFile& file = kPanelFiles[i];
    *slots[i] = LoadTextureFile(device, file.path, file.width, file.height, ahead);
  }
}

void ListPanelTextureFiles(std::vector<PictureToRead>& pictures) {
  ListTextureFiles(kPanelFiles, pictures);
}

// Each id goes back to kNoTexture, so a second call releases nothing.
void FreePanelTextures(GraphicsDevice& device, PanelTextures& t) {
  for (TextureId* id : {&t.frameTexture, &t.quitQuestionTexture, &t.lettersTexture}) {
    if (*id != kNoTexture) device.ReleaseTexture(*id);
    *id = kNoTexture;
  }
}
