#include "assets/panel_textures.h"

void LoadPanelTextures(Game& game) {
  GraphicsDevice& device = game.Graphics();
  PanelTextures& t = game.panelTextures;
  t.frameTexture = LoadTextureFile(device, "data/img/panel.png", 512, 512);
  t.quitQuestionTexture = LoadTextureFile(device, "data/img/quit_question.png", 512, 160);
  t.lettersTexture = LoadTextureFile(device, "data/img/letters.png", 512, 256);
}

void FreePanelTextures(Game& game) {
  GraphicsDevice& device = game.Graphics();
  PanelTextures& t = game.panelTextures;
  for (TextureId* id : {&t.frameTexture, &t.quitQuestionTexture, &t.lettersTexture}) {
    if (*id != kNoTexture) device.ReleaseTexture(*id);
    *id = kNoTexture;
  }
}
