#include "flow/key_help.h"

#include <cstdio>

#include "flow/input.h"
#include "flow/text_draw.h"

namespace {
constexpr float kRightEdge = 632.0f;
constexpr float kFirstLineY = 4.0f;
constexpr float kLineStep = 22.0f;
constexpr float kScale = 0.75f;
}  // namespace

const char* KeyLabel(Key key) {
  switch (key) {
    case Key::Escape: return "Esc";
    case Key::Enter: return "Enter";
    case Key::Up: return "Up";
    case Key::Down: return "Down";
    case Key::Left: return "Left";
    case Key::Right: return "Right";
    case Key::Z: return "Z";
    case Key::Space: return "Space";
    case Key::P: return "P";
    case Key::Y: return "Y";
    case Key::N: return "N";
    case Key::G: return "G";
    case Key::R: return "R";
    case Key::Count: break;
  }
  return "?";
}

const char* ButtonLabel(const Game& game, Button button) {
  const std::string& label = game.controls.keyLabels[static_cast<int>(button)];
  return label.empty() ? KeyLabel(KeyOf(button)) : label.c_str();
}

void DrawKeyHelp(const Game& game) {
  char lines[3][64];
  if (game.controls.lastUsed == ControlDevice::Pad) {
    std::snprintf(lines[0], sizeof lines[0], "RT or X accelerate   Stick steer");
    std::snprintf(lines[1], sizeof lines[1], "A jump   Down turn about");
    std::snprintf(lines[2], sizeof lines[2], "Start pause");
  } else {
    std::snprintf(lines[0], sizeof lines[0], "%s accelerate   %s %s steer",
                  ButtonLabel(game, Button::Accelerate), ButtonLabel(game, Button::Left),
                  ButtonLabel(game, Button::Right));
    std::snprintf(lines[1], sizeof lines[1], "%s jump   %s turn about",
                  ButtonLabel(game, Button::Jump), ButtonLabel(game, Button::Down));
    std::snprintf(lines[2], sizeof lines[2], "%s pause", KeyLabel(Key::Escape));
  }
  for (int i = 0; i < 3; ++i) {
    DrawTextLine(game, lines[i], kRightEdge - TextWidth(lines[i], kScale),
                 kFirstLineY + kLineStep * static_cast<float>(i), kScale, 255);
  }
}
