#pragma once
#include <map>
#include <string>

#include "platform/headless/headless_graphics.h"

// The letters drawn from the letter sheet, read back: one string per row of
// letters (by the row's y), its letters in drawing order, spaces left out.
inline std::map<float, std::string> DrawnTextRows(const HeadlessGraphics& graphics, TextureId letters) {
  std::map<float, std::string> rows;
  for (const DrawCall& call : graphics.calls) {
    if (call.kind != DrawCall::Kind::Sprite || call.texture != letters) continue;
    const int cell = call.source.top / 42 * 16 + call.source.left / 32;
    rows[call.spriteTransform.m[3][1]] += static_cast<char>(cell + 32);
  }
  return rows;
}

// All rows joined by '|', top to bottom.
inline std::string DrawnText(const HeadlessGraphics& graphics, TextureId letters) {
  std::string text;
  for (const auto& [y, row] : DrawnTextRows(graphics, letters)) text += (text.empty() ? "" : "|") + row;
  return text;
}
