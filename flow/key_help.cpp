/*
 * Works out which keys do something on the current screen and draws them as lines over a dark
 * strip. KeyHelpFor picks the entries by state and by what the game allows just then, naming pad
 * controls where the pad was used last. DrawKeyHelp formats the entries, measures the widest line
 * for the strip, and draws the strip before the text. The title goes its own way, packing several
 * entries into a line and stacking the lines upwards from the bottom.
 */
#include "flow/key_help.h"

#include <algorithm>
#include <cstdio>

#include "flow/input.h"
#include "flow/pad_controls.h"
#include "flow/screen_draw.h"
#include "flow/text_draw.h"

namespace {
constexpr float kLineStep = 22.0f;
constexpr float kScale = 0.75f;
constexpr float kLeftX = 8.0f;
constexpr float kRightEdge = 632.0f;
constexpr float kWidestLine = 372.0f;  // the title's lines stay right of the performer's ball
constexpr float kTitleLastLineY = 454.0f;
constexpr float kSelectFirstLineY = 70.0f;  // under the stage's name
constexpr float kPlayFirstLineY = 8.0f;
constexpr float kReplayFirstLineY = 60.0f;  // under the replay label and its bar
constexpr float kBackingMargin = 4.0f;
constexpr int kBackingAlpha = 110;

bool PadLast(const Game& game) { return game.controls.lastUsed == ControlDevice::Pad; }

// Appends entries in the order they will be shown. It holds only a reference, so the list must
// outlive it.
class ListBuilder {
 public:
  explicit ListBuilder(KeyHelpList& list) : list_(list) {}
  // Two keys: both together ("Left Right") or either (joiner " or ").
  void Add(const char* action, const char* first, const char* second = nullptr,
           const char* joiner = " ") {
    // A full list drops further entries without a word, so the ones that matter most should be
    // added first.
    if (list_.count == KeyHelpList::kCapacity) return;
    KeyHelpEntry& entry = list_.entries[list_.count++];
    if (second == nullptr) {
      std::snprintf(entry.keys, sizeof entry.keys, "%s", first);
    } else {
      std::snprintf(entry.keys, sizeof entry.keys, "%s%s%s", first, joiner, second);
    }
    // The key names are copied and cut to fit, but the action is kept as a pointer. It must
    // outlive the list, as the string literals passed here do.
    entry.action = action;
  }

 private:
  KeyHelpList& list_;
};

void AddRidingKeys(const Game& game, ListBuilder& add) {
  if (PadLast(game)) {
    // The entry keeps its own copy of the names.
    char accelerate[32];
    char jump[32];
    const PadBindings& pad = game.controls.padBindings;
    // Jump and accelerate follow the player's pad bindings, whereas steering and turning about
    // have fixed names below.
    FormatPadControls(pad.controls[static_cast<int>(Button::Accelerate)], accelerate, sizeof accelerate);
    FormatPadControls(pad.controls[static_cast<int>(Button::Jump)], jump, sizeof jump);
    add.Add("accelerate", accelerate);
    add.Add("steer", "Stick");
    add.Add("jump", jump);
    add.Add("turn about", "Down");
    return;
  }
  add.Add("accelerate", ButtonLabel(game, Button::Accelerate));
  add.Add("steer", ButtonLabel(game, Button::Left), ButtonLabel(game, Button::Right));
  add.Add("jump", ButtonLabel(game, Button::Jump));
  add.Add("turn about", ButtonLabel(game, Button::Down));
}

// Enter, or the pad's A where the pad confirms.
const char* ConfirmKey(const Game& game) {
  return PadLast(game) ? "A" : ButtonLabel(game, Button::Enter);
}
// Escape, or the pad's button that stands for it off the ride.
const char* EscapeKey(const Game& game) { return PadLast(game) ? "Back" : KeyLabel(Key::Escape); }

void AddGhostKey(const Game& game, ListBuilder& add) {
  // Names what the key will do next, not how things stand: a ghost that is shown gives "hide
  // ghost".
  add.Add(game.ghost.shown ? "hide ghost" : "show ghost", ButtonLabel(game, Button::Ghost));
}

void AddTitleKeys(const Game& game, ListBuilder& add) {
  // START, OPTIONS and EXIT stand at 290, 340 and 390.
  const float cursor = game.screen.titleCursorY;
  // The limits lie halfway between the rows: (290 + 340) / 2 = 315 and (340 + 390) / 2 = 365. A
  // cursor at 340 fails the first test and passes the second, giving "options"; one partway
  // between rows takes the nearer.
  const char* enterDoes = cursor < 315.0f ? "start" : cursor < 365.0f ? "options" : "quit";
  if (PadLast(game)) {
    add.Add("choose", "D-pad");
  } else {
    add.Add("choose", ButtonLabel(game, Button::Up), ButtonLabel(game, Button::Down));
  }
  add.Add(enterDoes, ConfirmKey(game));
  add.Add("quit", EscapeKey(game));
}

void AddStageSelectKeys(const Game& game, ListBuilder& add) {
  const int stage = game.scenery.selectedStage;
  if (PadLast(game)) {
    add.Add("choose stage", "D-pad");
  } else {
    add.Add("choose stage", ButtonLabel(game, Button::Left), ButtonLabel(game, Button::Right));
  }
  add.Add("start", ConfirmKey(game));
  // Without a kept record run for the selected stage there is nothing to watch and no ghost to
  // show or hide.
  if (game.replay.recordRunKept[stage]) {
    add.Add("watch the record run", ButtonLabel(game, Button::Watch));
    AddGhostKey(game, add);
  }
  add.Add("back to title, quit", EscapeKey(game));
}

void AddStageIntroKeys(const Game& game, ListBuilder& add) {
  // A watched run takes no riding keys, so only the way out is listed.
  if (!game.replay.watching) {
    AddRidingKeys(game, add);
    if (game.flow.introSkippable) add.Add("skip the fly-in", ConfirmKey(game));
    if (game.replay.recordRunLoaded) AddGhostKey(game, add);
  }
  add.Add("quit", EscapeKey(game));
}

// While riding the pad's Start pauses; it is no Enter then, so a pad ends a
// watched run from the pause panel.
void AddPlayingKeys(const Game& game, ListBuilder& add) {
  const bool pad = PadLast(game);
  if (game.replay.watching) {
    if (!pad) add.Add("end the replay", ButtonLabel(game, Button::Enter), ButtonLabel(game, Button::Watch), " or ");
    add.Add("pause", pad ? "Start" : KeyLabel(Key::Escape));
    return;
  }
  // Once the clock runs the player knows the keys; the screen is the ride's.
  if (game.clock.racePhase != RacePhase::BeforeStart) return;
  AddRidingKeys(game, add);
  if (game.replay.recordRunLoaded) AddGhostKey(game, add);
  add.Add("pause", pad ? "Start" : KeyLabel(Key::Escape));
}

void DrawLine(const Game& game, const char* line, float y, bool rightAligned) {
  const float x = rightAligned ? kRightEdge - TextWidth(line, kScale) : kLeftX;
  DrawTextLine(game, line, x, y, kScale, 255);
}

// A dark strip under the lines, so they read over any scene.
void DrawBacking(const Game& game, float widest, float top, int lineCount, bool rightAligned) {
  // Without this an empty list would still leave a small strip made of the margins alone.
  if (lineCount == 0) return;
  const float left = (rightAligned ? kRightEdge - widest : kLeftX) - kBackingMargin;
  const float width = widest + 2.0f * kBackingMargin;
  const float height = kLineStep * static_cast<float>(lineCount) + kBackingMargin;
  // The source is a 2 by 2 texel patch, hence the scales of half the size. Three left-aligned
  // lines, the widest 100, give a left edge of 8 - 4 = 4, a width of 108 and a height of 3 * 22 +
  // 4 = 70, so the scales are 54 and 35.
  DrawImageScaled(game, game.screenTextures.blackOutTexture, TexelRect{0, 0, 2, 2}, left,
                  top - kBackingMargin * 0.5f, kBackingAlpha, width / 2.0f, height / 2.0f, 1.0f);
}

// Taking the array by reference keeps its size known, so sizeof gives 64 and a longer entry is
// cut, not written past the end.
void FormatEntry(const KeyHelpEntry& entry, char (&line)[64]) {
  std::snprintf(line, sizeof line, "%s  %s", entry.keys, entry.action);
}

// The title's lines stand bottom right under its menu, as many entries to a
// line as fit.
void DrawTitleKeyHelp(const Game& game, const KeyHelpList& list) {
  // An entry adds at most one line, so kCapacity lines are enough.
  char lines[KeyHelpList::kCapacity][128];
  int lineCount = 0;
  for (int i = 0; i < list.count; ++i) {
    char entry[64];
    FormatEntry(list.entries[i], entry);
    if (lineCount > 0) {
      // Joined in a buffer of its own, because snprintf may not read from the array it writes to,
      // and because the old line must survive if the joined one is too wide.
      char joined[128];
      std::snprintf(joined, sizeof joined, "%s   %s", lines[lineCount - 1], entry);
      if (TextWidth(joined, kScale) <= kWidestLine) {
        std::snprintf(lines[lineCount - 1], sizeof lines[0], "%s", joined);
        continue;
      }
    }
    // Reached by the first entry and by one that does not fit on the line before. An entry wider
    // than kWidestLine by itself still gets a line here.
    std::snprintf(lines[lineCount++], sizeof lines[0], "%s", entry);
  }
  float widest = 0.0f;
  for (int i = 0; i < lineCount; ++i) widest = std::max(widest, TextWidth(lines[i], kScale));
  DrawBacking(game, widest, kTitleLastLineY - kLineStep * static_cast<float>(lineCount - 1), lineCount,
              true);
  for (int i = 0; i < lineCount; ++i) {
    // The last line stays at 454 and earlier ones stand above it: three lines are drawn at 410,
    // 432 and 454.
    DrawLine(game, lines[i], kTitleLastLineY - kLineStep * static_cast<float>(lineCount - 1 - i), true);
  }
}
}  // namespace

// Returns string literals, so the pointers stay valid for good.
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

// A label set in the controls goes before the default key's name. The pointer may lead into that
// string, so use or copy it before the labels change.
const char* ButtonLabel(const Game& game, Button button) {
  const std::string& label = game.controls.keyLabels[static_cast<int>(button)];
  return label.empty() ? KeyLabel(KeyOf(button)) : label.c_str();
}

// Takes the state apart from the game, so that a caller can ask for the screen being drawn. States
// without keys return an empty list, for which nothing is drawn.
KeyHelpList KeyHelpFor(const Game& game, GameState state) {
  KeyHelpList list;
  ListBuilder add(list);
  switch (state) {
    case GameState::Title: AddTitleKeys(game, add); break;
    case GameState::StageSelect: AddStageSelectKeys(game, add); break;
    case GameState::StageIntro: AddStageIntroKeys(game, add); break;
    case GameState::Playing: AddPlayingKeys(game, add); break;
    case GameState::Goal:
      // Enter is offered only once the whole tally is shown.
      if (game.screen.tallyPhase == TallyPhase::AllShown) add.Add("continue", ConfirmKey(game));
      break;
    case GameState::TitleFadeOut:
    case GameState::Result: break;
  }
  return list;
}

void DrawKeyHelp(const Game& game) {
  // The options screen lists its own keys; the screen's would show at its edge.
  if (!game.settings.keyHelp || game.panels.open == Panel::Options) return;
  // The state comes from the picture, so the keys belong to the screen being drawn even if the
  // step has already changed the game's state.
  const GameState state = game.picture.screenState;
  const KeyHelpList list = KeyHelpFor(game, state);
  if (state == GameState::Title) return DrawTitleKeyHelp(game, list);
  float y = kPlayFirstLineY;
  if (state == GameState::StageSelect) y = kSelectFirstLineY;
  // Tested last, so that a watched run moves the lines below its label whatever the state chose.
  if (game.replay.watching) y = kReplayFirstLineY;
  char lines[KeyHelpList::kCapacity][64];
  float widest = 0.0f;
  for (int i = 0; i < list.count; ++i) {
    FormatEntry(list.entries[i], lines[i]);
    widest = std::max(widest, TextWidth(lines[i], kScale));
  }
  // Needs the widest line, so all lines are formatted first; it is drawn before them so that it
  // lies underneath.
  DrawBacking(game, widest, y, list.count, false);
  for (int i = 0; i < list.count; ++i) DrawLine(game, lines[i], y + kLineStep * static_cast<float>(i), false);
}
