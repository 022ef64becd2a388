/*
 * Draws a framed menu over a darkened picture in one sprite batch, back to front, so that the
 * sheet dims the screen but not the panel.
 */
#include "flow/menu_panel.h"

#include "flow/screen_draw.h"
#include "flow/text_draw.h"

void DrawMenuPanel(const Game& game, const MenuPanelLayout& layout, const char* const* entries,
                   int entryCount, int chosen) {
  const ScreenTextures& screen = game.screenTextures;
  GraphicsDevice& device = game.Graphics();
  device.SpriteBegin();
  DrawSheet(game, screen.blackOutTexture, 0.0f, 110);
  // The frame is 512 texels square and is stretched to the panel: a width of 300 scales it by
  // about 0.59.
  DrawImageScaled(game, game.panelTextures.frameTexture, TexelRect{0, 0, 512, 512}, layout.x,
                  layout.y, 255, layout.width / 512.0f, layout.height / 512.0f, 1.0f);
  const float centreX = layout.x + layout.width * 0.5f;
  DrawTextCentred(game, layout.title, centreX, layout.y + layout.titleY, layout.titleScale, 255);
  for (int i = 0; i < entryCount; ++i) {
    const float y = layout.firstEntryY + layout.entryStep * static_cast<float>(i);
    DrawTextCentred(game, entries[i], centreX, y, layout.entryScale, i == chosen ? 255 : 150);
    if (i == chosen) {
      // The arrow is 32 wide at half scale, so starting 36 left of the text leaves a gap of 4.
      const float arrowX = centreX - TextWidth(entries[i], layout.entryScale) * 0.5f - 36.0f;
      DrawImageScaled(game, screen.arrowRightTexture, TexelRect{0, 0, 64, 64}, arrowX, y + 10.0f,
                      255, 0.5f, 0.5f, 0.5f);
    }
  }
  device.SpriteEnd();
}
