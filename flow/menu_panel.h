#pragma once
#include "game/game.h"

// A panel of entries over a darkened picture, one of them chosen: the pause
// panel and the stage select's way out.
struct MenuPanelLayout {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  const char* title = "";
  float titleY = 0.0f;  // from the panel's top
  float titleScale = 1.0f;
  float firstEntryY = 0.0f;
  float entryStep = 0.0f;
  float entryScale = 1.0f;
};

void DrawMenuPanel(const Game& game, const MenuPanelLayout& layout, const char* const* entries,
                   int entryCount, int chosen);
