/*
 * Lets the player change the settings page by page and draws the result. StepOptions edits
 * game.settings directly, through tables of Entry whose functions change a value and put it into
 * words; DrawOptions reads the same tables, so row n is entry n - 1 in both, and row 0 is the
 * page's name. The Controls page has no table: Enter there sets options.binding, and the steps
 * after it go to TakeBinding until a press or Escape ends the wait. OpenOptions keeps the settings
 * as they stood, and Leave compares against them to store and apply what changed.
 */
#include "flow/options_screen.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "flow/frame_clock.h"
#include "flow/key_help.h"
#include "flow/notice.h"
#include "flow/pad_controls.h"
#include "flow/screen_draw.h"
#include "flow/text_draw.h"

namespace {

constexpr float kPanelX = 20.0f;
constexpr float kPanelY = 16.0f;
constexpr float kPanelWidth = 600.0f;
constexpr float kPanelHeight = 448.0f;
constexpr float kTitleY = 40.0f;
constexpr float kPageY = 80.0f;
constexpr float kFirstEntryY = 138.0f;
// The Controls page is the longest: twelve buttons and the reset row make 13 rows, the last at 138
// + 12 * 21 = 390, clear of the hint at 420.
constexpr float kEntryStep = 21.0f;
constexpr float kLabelX = 72.0f;
constexpr float kValueX = 320.0f;
constexpr float kPadX = 452.0f;
constexpr float kEntryScale = 0.75f;
constexpr float kHintY = 420.0f;
constexpr float kHintScale = 0.6f;

// Indexed by OptionsPage's value, as kButtonNames is by Button's, so both must keep the order of
// their enum.
constexpr const char* kPageNames[kOptionsPageCount] = {"DISPLAY", "SOUND", "CONTROLS", "GAME"};
constexpr const char* kButtonNames[kButtonCount] = {
    "Up", "Down", "Left", "Right", "Accelerate", "Jump", "Enter", "Music off",
    "Yes", "No", "Ghost", "Watch record"};
// Must ascend in area, because ChangeWindow stops at the first size that is not smaller than the
// current one.
constexpr int kWindowSizes[][2] = {{640, 480},   {800, 600},   {1024, 768},  {1280, 960},
                                   {1440, 1080}, {1600, 1200}, {1920, 1440}, {2560, 1920}};
// Auto stands first in this list and the next three; Cycled counts from there when the current
// value is not listed.
constexpr int kAntiAliasing[] = {kAutoQuality, 0, 2, 4, 8};
constexpr int kFiltering[] = {kAutoQuality, 1, 2, 4, 8, 16};
constexpr int kRenderScalePercents[] = {kAutoQuality, 50, 75, 100, 150, 200};
constexpr int kFrameCaps[] = {kAutoFrameCap, 0, 30, 60, 120, 144, 240};

// One entry of the Display, Sound or Game page.
struct Entry {
  const char* label;
  // by is -1 for Left and 1 for Right or Enter; the on/off entries ignore it.
  void (*change)(Game& game, int by);
  void (*text)(const Settings& settings, char* out, std::size_t size);
};

// The listed value by places from current, wrapping at both ends. N is added before the remainder
// because a negative left side would give a negative index: from the first of five values, -1
// gives (0 - 1 + 5) % 5 = 4, the last. A value not in the list, such as one written into the
// settings by hand, counts as the first. by must not be below -N.
template <std::size_t N>
int Cycled(const int (&values)[N], int current, int by) {
  int at = 0;
  while (at < static_cast<int>(N) && values[at] != current) ++at;
  if (at == static_cast<int>(N)) at = 0;
  return values[(at + by + static_cast<int>(N)) % static_cast<int>(N)];
}

// Stops at 0 and kFullVolume instead of wrapping, so one press too many cannot jump from silence
// to full volume.
int Stepped(int value, int by) {
  const int next = value + by;
  return next < 0 ? 0 : next > kFullVolume ? kFullVolume : next;
}

// Finds the first listed size whose area is not below the current one, then steps from it. With
// 1100x800, which is not listed, the search stops at 1280x960: Right takes that size itself and
// Left the one before, 1024x768. From a listed size both move one place, and Left on 640x480 wraps
// to 2560x1920.
void ChangeWindow(Game& game, int by) {
  Settings& s = game.settings;
  constexpr int count = static_cast<int>(sizeof kWindowSizes / sizeof kWindowSizes[0]);
  int at = 0;
  while (at < count - 1 && kWindowSizes[at][0] * kWindowSizes[at][1] < s.windowWidth * s.windowHeight) ++at;
  const bool onList = kWindowSizes[at][0] == s.windowWidth && kWindowSizes[at][1] == s.windowHeight;
  // A size of the player's own between two listed ones steps to its neighbours.
  const int next = by > 0 ? (onList ? at + 1 : at) : at - 1;
  const int wrapped = (next + count) % count;
  s.windowWidth = kWindowSizes[wrapped][0];
  s.windowHeight = kWindowSizes[wrapped][1];
}

// Each step of the effects volume is heard: one pin's sound from its start.
void SoundEffect(Game& game) {
  AudioDevice& audio = game.Audio();
  const SoundId sound = game.sounds.pinSound[0];
  audio.Stop(sound);
  audio.SetCurrentPosition(sound, 0);
  audio.Play(sound, false);
}

void OnOffText(bool on, char* out, std::size_t size) { std::snprintf(out, size, "%s", on ? "on" : "off"); }

// Values up to off read as "off": anti-aliasing passes 0, but filtering passes 1, since one sample
// is plain filtering. Auto is tested first so that it can't fall into that range.
void QualityText(int value, int off, char* out, std::size_t size) {
  if (value == kAutoQuality) {
    std::snprintf(out, size, "auto");
  } else if (value <= off) {
    std::snprintf(out, size, "off");
  } else {
    std::snprintf(out, size, "%dx", value);
  }
}

void VolumeText(int volume, char* out, std::size_t size) {
  // One place for each volume step, plus the terminating zero that the empty initialiser leaves at
  // the end. Volume 0 gives all dots, kFullVolume all strokes.
  char bar[kFullVolume + 1] = {};
  for (int i = 0; i < kFullVolume; ++i) bar[i] = i < volume ? '|' : '.';
  std::snprintf(out, size, "%s %d", bar, volume);
}

// The order here is the order on the screen. These entries only write to game.settings; the window
// and the device hear of it in Leave.
const Entry kDisplayEntries[] = {
    {"Fullscreen", [](Game& g, int) { g.settings.fullscreen = !g.settings.fullscreen; },
     [](const Settings& s, char* out, std::size_t n) { OnOffText(s.fullscreen, out, n); }},
    {"Window size", ChangeWindow,
     [](const Settings& s, char* out, std::size_t n) {
       std::snprintf(out, n, "%dx%d", s.windowWidth, s.windowHeight);
     }},
    {"Aspect",
     [](Game& g, int by) {
       constexpr int kShapes = 3;
       // Adding kShapes keeps the sum from going negative on Left: 0 - 1 + 3 gives shape 2. This
       // relies on PictureShape having the values 0 to 2.
       g.settings.aspect = static_cast<PictureShape>((static_cast<int>(g.settings.aspect) + by + kShapes) % kShapes);
     },
     [](const Settings& s, char* out, std::size_t n) {
       std::snprintf(out, n, "%s",
                     s.aspect == PictureShape::Wide        ? "wide"
                     : s.aspect == PictureShape::FourThree ? "4:3"
                                                           : "stretched");
     }},
    {"Render scale",
     [](Game& g, int by) {
       // The setting is a float but the list holds whole percents, so the value is rounded for the
       // search: 0.75 becomes 75.5 and is cut to 75. Without the added half, a product just under
       // 75 would be cut to 74 and not be found. Auto has its own marker in each form and is
       // translated both ways.
       const int percent = g.settings.renderScale == kAutoRenderScale
                               ? kAutoQuality
                               : static_cast<int>(g.settings.renderScale * 100.0f + 0.5f);
       const int next = Cycled(kRenderScalePercents, percent, by);
       g.settings.renderScale = next == kAutoQuality ? kAutoRenderScale : static_cast<float>(next) / 100.0f;
     },
     [](const Settings& s, char* out, std::size_t n) {
       if (s.renderScale == kAutoRenderScale) {
         std::snprintf(out, n, "auto");
       } else {
         std::snprintf(out, n, "%g", static_cast<double>(s.renderScale));
       }
     }},
    {"Vsync", [](Game& g, int) { g.settings.vsync = !g.settings.vsync; },
     [](const Settings& s, char* out, std::size_t n) { OnOffText(s.vsync, out, n); }},
    {"Frame cap", [](Game& g, int by) { g.settings.frameCap = Cycled(kFrameCaps, g.settings.frameCap, by); },
     [](const Settings& s, char* out, std::size_t n) {
       if (s.frameCap == kAutoFrameCap) {
         std::snprintf(out, n, "auto");
       } else if (s.frameCap == 0) {
         std::snprintf(out, n, "none");
       } else {
         std::snprintf(out, n, "%d a second", s.frameCap);
       }
     }},
    {"Anti-aliasing",
     [](Game& g, int by) { g.settings.antiAliasing = Cycled(kAntiAliasing, g.settings.antiAliasing, by); },
     [](const Settings& s, char* out, std::size_t n) { QualityText(s.antiAliasing, 0, out, n); }},
    {"Texture filtering",
     [](Game& g, int by) { g.settings.anisotropy = Cycled(kFiltering, g.settings.anisotropy, by); },
     [](const Settings& s, char* out, std::size_t n) { QualityText(s.anisotropy, 1, out, n); }},
};

const Entry kSoundEntries[] = {
    {"Music volume",
     [](Game& g, int by) {
       g.settings.musicVolume = Stepped(g.settings.musicVolume, by);
       if (g.settingsHooks.applyVolumes != nullptr) g.settingsHooks.applyVolumes(g);
     },
     [](const Settings& s, char* out, std::size_t n) { VolumeText(s.musicVolume, out, n); }},
    {"Effects volume",
     [](Game& g, int by) {
       g.settings.effectsVolume = Stepped(g.settings.effectsVolume, by);
       // The volume is applied before the sound plays, so that the sample is heard at the level
       // just set.
       if (g.settingsHooks.applyVolumes != nullptr) g.settingsHooks.applyVolumes(g);
       SoundEffect(g);
     },
     [](const Settings& s, char* out, std::size_t n) { VolumeText(s.effectsVolume, out, n); }},
};

const Entry kGameEntries[] = {
    {"Ghost",
     [](Game& g, int) {
       g.settings.ghost = !g.settings.ghost;
       // The running game's own flag follows at once, so the ghost appears or goes without waiting
       // for the screen to be left.
       g.ghost.shown = g.settings.ghost;
     },
     [](const Settings& s, char* out, std::size_t n) { OnOffText(s.ghost, out, n); }},
    {"Key help", [](Game& g, int) { g.settings.keyHelp = !g.settings.keyHelp; },
     [](const Settings& s, char* out, std::size_t n) { OnOffText(s.keyHelp, out, n); }},
};

struct EntryList {
  const Entry* entries;
  int count;
};

// Controls gets an empty list, because its rows are buttons and not entries. Callers must check
// count before they touch entries, which is null there.
EntryList EntriesOf(OptionsPage page) {
  switch (page) {
    case OptionsPage::Display: return {kDisplayEntries, static_cast<int>(std::size(kDisplayEntries))};
    case OptionsPage::Sound: return {kSoundEntries, static_cast<int>(std::size(kSoundEntries))};
    case OptionsPage::Game: return {kGameEntries, static_cast<int>(std::size(kGameEntries))};
    case OptionsPage::Controls: break;
  }
  return {nullptr, 0};
}

// On the Controls page: a row per game button, then "reset to defaults".
constexpr int kResetRow = kButtonCount + 1;

// Splits a comma-separated list, trims blanks and tabs around each name and drops empty ones: " Z,
// ,X" gives "Z" and "X". The loop runs while start is at most the size, so the last name is taken
// too; its end is the size, and the next start lies past it and ends the loop.
std::vector<std::string> SplitNames(const std::string& list) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    std::string name = list.substr(start, end - start);
    const auto first = name.find_first_not_of(" \t");
    if (first != std::string::npos) names.push_back(name.substr(first, name.find_last_not_of(" \t") - first + 1));
    start = end + 1;
  }
  return names;
}

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Names match whatever their case. The casts matter because tolower is undefined for a
    // negative char.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// Writes the form SplitNames reads back; no names give an empty string.
std::string JoinNames(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  return list;
}

void ApplyControls(Game& game) {
  // The hook is optional; without it the new bindings are only written to the settings.
  if (game.settingsHooks.applyControls != nullptr) game.settingsHooks.applyControls(game);
}

// On row 0 this turns the page, wrapping at both ends; elsewhere it changes the row's entry. Pages
// turn only from row 0, so the row is valid on the new page however few entries that has. On the
// Controls page the list is empty, the row test fails, and Left and Right do nothing.
void ChangeOnPage(Game& game, int by) {
  OptionsState& options = game.panels.options;
  if (options.row == 0) {
    options.page = static_cast<OptionsPage>((static_cast<int>(options.page) + by + kOptionsPageCount) %
                                            kOptionsPageCount);
    return;
  }
  const EntryList list = EntriesOf(options.page);
  if (options.row <= list.count) list.entries[options.row - 1].change(game, by);
}

void ResetControls(Game& game) {
  // A default-built Settings carries the default bindings. Only the keys and the pad are taken
  // from it; the other pages keep their values.
  const Settings defaults;
  for (int i = 0; i < kButtonCount; ++i) game.settings.keyNames[i] = defaults.keyNames[i];
  game.settings.pad = defaults.pad;
  ApplyControls(game);
  ShowNotice(game, "Controls reset to their defaults");
}

void SayBound(Game& game, Button button, const std::string& what, bool swapped, Button other,
              const std::string& othersNow) {
  std::string text = std::string(kButtonNames[static_cast<int>(button)]) + ": " + what;
  // other and othersNow mean something only after a swap; without one, other is still
  // Button::Count, which has no name to index.
  if (swapped) {
    text += std::string("; it was ") + kButtonNames[static_cast<int>(other)] + "'s, now " + othersNow;
  }
  ShowNotice(game, text);
}

// While waiting: the first key or pad button pressed this frame binds.
void TakeBinding(Game& game) {
  OptionsState& options = game.panels.options;
  // Binding starts only on a button's row, 1 to kButtonCount, so this is a real button and never
  // the reset row.
  const Button button = static_cast<Button>(options.row - 1);
  Button other = Button::Count;
  const ControlState& controls = game.controls;
  // A key wins over a pad control pressed in the same frame, and the pad press is then ignored.
  if (controls.pressedKey[0] != '\0') {
    const std::string name = controls.pressedKey;
    const bool swapped = BindButtonKey(game.settings, button, name, other);
    ApplyControls(game);
    SayBound(game, button, name, swapped, other,
             swapped ? game.settings.keyNames[static_cast<int>(other)] : std::string());
    options.binding = false;
    return;
  }
  // Such a button takes only a key; a pad press leaves the screen waiting.
  if (!PadBindableButton(button)) return;
  for (int control = 0; control < kPadControlCount; ++control) {
    // With several controls pressed at once, the lowest-numbered bindable one is taken.
    if ((controls.padPressed & PadControlBit(control)) == 0 || !PadControlBindable(control)) continue;
    const bool swapped = BindButtonPad(game.settings, button, PadControlBit(control), other);
    ApplyControls(game);
    SayBound(game, button, PadControlName(control), swapped, other,
             swapped ? PadControlsText(game.settings.pad.controls[static_cast<int>(other)]) : std::string());
    options.binding = false;
    return;
  }
}

// The settings the window and the graphics device take up.
bool DisplayChanged(const Settings& a, const Settings& b) {
  // Covers what the Display page can change. A new setting there needs its test here, or leaving
  // the screen would not apply it.
  return a.fullscreen != b.fullscreen || a.windowWidth != b.windowWidth ||
         a.windowHeight != b.windowHeight || a.aspect != b.aspect || a.renderScale != b.renderScale ||
         a.vsync != b.vsync || a.frameCap != b.frameCap || a.antiAliasing != b.antiAliasing ||
         a.anisotropy != b.anisotropy;
}

// Ends the screen: stores the changes, applies the display's, then goes back to the pause panel or
// to none. Storing is skipped when there is no settings file or no hook. If it fails, the player
// is told and the values in memory stay as chosen.
void Leave(Game& game) {
  OptionsState& options = game.panels.options;
  Settings& settings = game.settings;
  const auto store = game.settingsHooks.storeChanged;
  if (!settings.file.empty() && store != nullptr && !store(settings.file, options.opened, settings)) {
    ShowNotice(game, "The settings could not be saved; they hold until the game ends");
  }
  // Called only when a display setting differs from its value at opening, so a visit that changed
  // just a volume leaves the window alone.
  if (game.settingsHooks.applyDisplay && DisplayChanged(options.opened, settings)) {
    game.settingsHooks.applyDisplay(game);
  }
  game.panels.open = options.fromPause ? Panel::Pause : Panel::None;
  // The Enter that chose must not act again as a fresh press once the game runs.
  game.flow.enterWasDown = game.input.Held(Button::Enter);
}

// The directions and Enter show fixed pad names whatever the settings hold; other buttons show
// their bound controls, or "-" when the pad can't be bound to them.
void PadText(const Settings& settings, Button button, char* out, std::size_t size) {
  switch (button) {
    case Button::Up: std::snprintf(out, size, "D-pad Up"); return;
    case Button::Down: std::snprintf(out, size, "D-pad Down"); return;
    case Button::Left: std::snprintf(out, size, "D-pad Left"); return;
    case Button::Right: std::snprintf(out, size, "D-pad Right"); return;
    case Button::Enter: std::snprintf(out, size, "A, Start"); return;
    default: break;
  }
  if (!PadBindableButton(button)) {
    std::snprintf(out, size, "-");
    return;
  }
  FormatPadControls(settings.pad.controls[static_cast<int>(button)], out, size);
}

// The first key of the list, and "+1" for each other.
void KeysText(const std::string& list, char* out, std::size_t size) {
  const auto comma = list.find(',');
  int more = 0;
  for (const char c : list) more += c == ',' ? 1 : 0;
  // The precision of "%.*s" must be an int, and it cuts the text at the first comma without a
  // copy. "Z, X, C" has two commas and reads "Z +2"; an empty list gives an empty text.
  const int firstLength = static_cast<int>(comma == std::string::npos ? list.size() : comma);
  if (more == 0) {
    std::snprintf(out, size, "%.*s", firstLength, list.c_str());
  } else {
    std::snprintf(out, size, "%.*s +%d", firstLength, list.c_str(), more);
  }
}

// Draws one row; rows count from 1, so row 1 stands at 138 and row 2 at 159. A null value or pad
// leaves that column empty, as the reset row needs. The arrow is 24 wide at this scale and starts
// at 38, which leaves 10 before the label.
void DrawEntry(const Game& game, int row, const char* label, const char* value, const char* pad) {
  const OptionsState& options = game.panels.options;
  const bool chosen = options.row == row;
  const int alpha = chosen ? 255 : 160;
  const float y = kFirstEntryY + kEntryStep * static_cast<float>(row - 1);
  DrawTextLine(game, label, kLabelX, y, kEntryScale, alpha);
  if (value != nullptr) DrawTextLine(game, value, kValueX, y, kEntryScale, alpha);
  if (pad != nullptr) DrawTextLine(game, pad, kPadX, y, kEntryScale, alpha);
  if (chosen) {
    DrawImageScaled(game, game.screenTextures.arrowRightTexture, TexelRect{0, 0, 64, 64}, kLabelX - 34.0f,
                    y + 4.0f, 255, 0.375f, 0.375f, 0.375f);
  }
}

// The order of the tests matters: waiting for a binding overrides the rest, and row 0 turns the
// page on the Controls page too, so it is tested before the page.
const char* HintOf(const OptionsState& options) {
  if (options.binding) return "Press the new key or pad button - Esc cancels";
  if (options.row == 0) return "Left/Right: page   Up/Down: choose   Esc or B: back";
  if (options.page == OptionsPage::Controls) return "Enter or A: rebind   Esc or B: back (saves)";
  return "Left/Right: change   Esc or B: back (saves)";
}

}  // namespace

int OptionsEntryCount(OptionsPage page) {
  // The Controls page has no table to count, so its buttons and the reset row are counted here;
  // the sum must agree with kResetRow.
  return page == OptionsPage::Controls ? kButtonCount + 1 : EntriesOf(page).count;
}

// With Jump on "X, Space" and Ghost on "Z, G", binding Z to Jump leaves Ghost with "G", then adds
// Jump's old keys: "G, X, Space". Jump becomes "Z" alone, for the new key replaces the whole list.
// Old keys the other button already has are not added twice, and the name being bound is never
// handed back. swappedWith is written only when the result is true.
bool BindButtonKey(Settings& settings, Button button, const std::string& name, Button& swappedWith) {
  const int own = static_cast<int>(button);
  const std::vector<std::string> old = SplitNames(settings.keyNames[own]);
  bool swapped = false;
  for (int i = 0; i < kButtonCount; ++i) {
    if (i == own) continue;
    std::vector<std::string> names = SplitNames(settings.keyNames[i]);
    std::vector<std::string> kept;
    bool had = false;
    for (const std::string& n : names) {
      if (SameName(n, name)) {
        had = true;
      } else {
        kept.push_back(n);
      }
    }
    if (!had) continue;
    // The other button takes this one's old keys in place of the one it lost.
    for (const std::string& n : old) {
      bool already = SameName(n, name);
      for (const std::string& k : kept) already = already || SameName(k, n);
      if (!already) kept.push_back(n);
    }
    settings.keyNames[i] = JoinNames(kept);
    swappedWith = static_cast<Button>(i);
    swapped = true;
  }
  settings.keyNames[own] = name;
  return swapped;
}

// Works on bit masks, with control a single bit. If the button held 1 and takes 4 from a button
// holding 6, the other gets (6 without 4) with 1 added, which is 3, and the button is left with 4.
// Masking old as well keeps the control from returning to the other button when both had it.
bool BindButtonPad(Settings& settings, Button button, std::uint32_t control, Button& swappedWith) {
  const int own = static_cast<int>(button);
  const std::uint32_t old = settings.pad.controls[own];
  bool swapped = false;
  for (int i = 0; i < kButtonCount; ++i) {
    if (i == own || (settings.pad.controls[i] & control) == 0) continue;
    settings.pad.controls[i] = (settings.pad.controls[i] & ~control) | (old & ~control);
    swappedWith = static_cast<Button>(i);
    swapped = true;
  }
  settings.pad.controls[own] = control;
  return swapped;
}

void OpenOptions(Game& game) {
  OptionsState& options = game.panels.options;
  // Must be read before panels.open is overwritten below; Leave uses it to choose the panel to
  // return to.
  options.fromPause = game.panels.open == Panel::Pause;
  options.page = OptionsPage::Display;
  options.row = 0;
  options.binding = false;
  // The state Leave compares against, so it has to be taken before the first change.
  options.opened = game.settings;
  game.panels.open = Panel::Options;
}

bool OptionsWaitForBinding(const Game& game) {
  return game.panels.open == Panel::Options && game.panels.options.binding;
}

// While waiting, Escape only ends the wait. Nothing has been written by then, so the old binding
// stands.
void EscapeOptions(Game& game) {
  if (game.panels.options.binding) {
    game.panels.options.binding = false;
    return;
  }
  Leave(game);
}

void StepOptions(Game& game) {
  OptionsState& options = game.panels.options;
  if (options.binding) return TakeBinding(game);
  const InputRecord& input = game.input;
  // One more than the entries, for the page's name at row 0. The Display page has 8 entries and so
  // 9 rows, and Up from row 0 gives (0 + 9 - 1) % 9 = 8, the last entry.
  const int rows = OptionsEntryCount(options.page) + 1;
  if (input.Pressed(Button::Up)) options.row = (options.row + rows - 1) % rows;
  if (input.Pressed(Button::Down)) options.row = (options.row + 1) % rows;
  if (input.Pressed(Button::Left)) ChangeOnPage(game, -1);
  if (input.Pressed(Button::Right)) ChangeOnPage(game, 1);
  // The page's name has nothing for Enter to do; past this point the row is an entry.
  if (!input.Pressed(Button::Enter) || options.row == 0) return;
  if (options.page == OptionsPage::Controls) {
    if (options.row == kResetRow) {
      ResetControls(game);
    } else {
      // The press is taken by TakeBinding from the next step on, not in this one.
      options.binding = true;
    }
  } else {
    // Enter steps a value on as Right does.
    ChangeOnPage(game, 1);
  }
}

// Draws everything in one sprite batch, back to front: the dark sheet, the frame, the title and
// page name, the rows, the hint. It changes no state; the lit row, the arrow and the hint all
// follow from options.
void DrawOptions(const Game& game) {
  const OptionsState& options = game.panels.options;
  const Settings& settings = game.settings;
  GraphicsDevice& device = game.Graphics();
  device.SpriteBegin();
  DrawSheet(game, game.screenTextures.blackOutTexture, 0.0f, 140);
  DrawImageScaled(game, game.panelTextures.frameTexture, TexelRect{0, 0, 512, 512}, kPanelX, kPanelY,
                  255, kPanelWidth / 512.0f, kPanelHeight / 512.0f, 1.0f);
  const float centreX = kPanelX + kPanelWidth * 0.5f;
  DrawTextCentred(game, "OPTIONS", centreX, kTitleY, 1.6f, 255);
  char page[32];
  std::snprintf(page, sizeof page, "<  %s  >", kPageNames[static_cast<int>(options.page)]);
  DrawTextCentred(game, page, centreX, kPageY, 1.1f, options.row == 0 ? 255 : 170);
  if (options.row == 0) {
    DrawImageScaled(game, game.screenTextures.arrowRightTexture, TexelRect{0, 0, 64, 64},
                    centreX - TextWidth(page, 1.1f) * 0.5f - 36.0f, kPageY + 8.0f, 255, 0.5f, 0.5f, 0.5f);
  }
  // Filled afresh for each row; the text functions get the size and cut what does not fit.
  char value[48];
  char pad[48];
  if (options.page == OptionsPage::Controls) {
    DrawTextLine(game, "key", kValueX, kFirstEntryY - 20.0f, kHintScale, 170);
    DrawTextLine(game, "pad", kPadX, kFirstEntryY - 20.0f, kHintScale, 170);
    for (int i = 0; i < kButtonCount; ++i) {
      const Button button = static_cast<Button>(i);
      // Both columns of the waiting row show a prompt in place of the current binding.
      const bool waiting = options.binding && options.row == i + 1;
      KeysText(settings.keyNames[i], value, sizeof value);
      PadText(settings, button, pad, sizeof pad);
      DrawEntry(game, i + 1, kButtonNames[i], waiting ? "...?" : value, waiting ? "...?" : pad);
    }
    DrawEntry(game, kResetRow, "Reset to defaults", nullptr, nullptr);
  } else {
    const EntryList list = EntriesOf(options.page);
    for (int i = 0; i < list.count; ++i) {
      list.entries[i].text(settings, value, sizeof value);
      DrawEntry(game, i + 1, list.entries[i].label, value, nullptr);
    }
  }
  DrawTextCentred(game, HintOf(options), centreX, kHintY, kHintScale, 200);
  device.SpriteEnd();
}
