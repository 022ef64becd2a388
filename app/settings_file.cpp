/*
 * Turns the settings file into a Settings value and back, and patches single lines in it. There
 * are three groups of keys: keyboard keys, pad keys and the rows of a table. The line reader, the
 * default text and the list of current lines go through them in that same order. Loading parses
 * line by line over the values already present, so a refused table value leaves the earlier one in
 * force. Storing compares two Settings as written text, then copies the file with only the changed
 * lines rewritten. A plain new setting therefore needs just one more table row.
 */
#include "app/settings_file.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "flow/pad_controls.h"
#include "platform/file_read.h"
#include "platform/log.h"
#include "platform/safe_file.h"

namespace fs = std::filesystem;

namespace {

// Loading and storing pass this same limit to ReadWholeFile, so they do not differ in how large a
// file they take on.
constexpr std::size_t kLargestSettingsFile = 64 * 1024;
// Fewer frames than this would show the game in jerks.
constexpr int kLowestFrameCap = 30;
// A cap of 0 lies outside this range and is let through separately, as "no cap".
constexpr int kHighestFrameCap = 1000;

// Indexed by Button value, so the order must follow that enum. Each name must start with the four
// characters "key_", because PadKey cuts off exactly four to build the pad name. An entry left out
// would be a null pointer, which the string building below cannot take.
constexpr const char* kButtonKeys[kButtonCount] = {
    "key_up",   "key_down",  "key_left",  "key_right", "key_accelerate",
    "key_jump", "key_enter", "key_music", "key_yes",   "key_no",
    "key_ghost", "key_watch"};
// In the same order as kButtonKeys: entry i becomes the comment above key i in the default file.
// The text goes on one line, so it must not hold a line break.
constexpr const char* kButtonUses[kButtonCount] = {
    "up: menus",
    "down: menus; in play at rest, turn about",
    "left: steer, choose the stage",
    "right: steer, choose the stage",
    "accelerate",
    "jump",
    "start, confirm, skip the tally",
    "silence the music while held",
    "answer Yes to the quit question",
    "answer No to the quit question",
    "show or hide the ghost of the stage's fastest run",
    "on stage select: watch the stage's fastest run"};

// Also strips a carriage return, which getline leaves at the end of a line in a file with Windows
// line ends.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  // Text with nothing but blanks has no first character to start from, and substr would throw on
  // npos.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Accepts these exact lower-case words only, so "On" is refused. A refused word leaves out
// untouched.
bool ReadOnOff(const std::string& value, bool& out) {
  if (value == "on" || value == "yes" || value == "true" || value == "1") {
    out = true;
    return true;
  }
  if (value == "off" || value == "no" || value == "false" || value == "0") {
    out = false;
    return true;
  }
  return false;
}

bool ReadWhole(const std::string& value, int& out) {
  // Six digits at most keep the number at 999999 or below, so stoi can neither overflow nor throw.
  // A sign, a blank inside or an empty value is refused too; leading zeros are fine, so "007"
  // gives 7.
  if (value.empty() || value.size() > 6 || value.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  out = std::stoi(value);
  return true;
}

// Parses into a local first, so that out still holds the earlier setting when the number is out of
// range. With 0 to 10, "11" returns false and the volume stays as it was.
bool ReadInRange(const std::string& value, int low, int high, int& out) {
  int number = 0;
  if (!ReadWhole(value, number) || number < low || number > high) return false;
  out = number;
  return true;
}

// Accepts a number only if it is in the list, so "3" is refused where 2 and 4 are allowed. The
// list must not be empty, because "off" reads its first element.
bool ReadOneOf(const std::string& value, std::initializer_list<int> allowed, int& out) {
  int number = 0;
  if (value == "off") {
    // The first entry is what "off" means, so its place in the list matters: 0 for anti_aliasing,
    // 1 for texture_filtering.
    number = *allowed.begin();
  } else if (!ReadWhole(value, number)) {
    return false;
  }
  for (int choice : allowed) {
    if (choice == number) {
      out = number;
      return true;
    }
  }
  return false;
}

const char* OnOff(bool on) { return on ? "on" : "off"; }

// Returns false for any other word without touching out, so that callers can chain a number reader
// after it with ||.
bool ReadAuto(const std::string& value, int& out) {
  if (value != "auto") return false;
  out = kAutoQuality;
  return true;
}

// "keep" is what files said for 4:3 before there was a wide picture.
bool ReadPictureShape(const std::string& value, PictureShape& out) {
  if (value == "wide") {
    out = PictureShape::Wide;
  } else if (value == "4:3" || value == "keep") {
    out = PictureShape::FourThree;
  } else if (value == "stretch") {
    out = PictureShape::Stretched;
  } else {
    return false;
  }
  return true;
}

// The words must be ones ReadPictureShape accepts, or a stored shape would not read back. The old
// word "keep" is read but comes out as "4:3". The last return covers a value outside the enum.
const char* PictureShapeName(PictureShape shape) {
  switch (shape) {
    case PictureShape::Wide: return "wide";
    case PictureShape::FourThree: return "4:3";
    case PictureShape::Stretched: return "stretch";
  }
  return "wide";
}

// "auto", or a decimal number 0.5 to 2 (a few digits, no sign or exponent).
bool ReadRenderScale(const std::string& value, float& out) {
  if (value == "auto") {
    out = kAutoRenderScale;
    return true;
  }
  // These checks must come before stof, which throws on text that is no number. Only digits and
  // one dot between digits get through: "0.75" and "2" pass, while ".5", "1." and "1.2.3" are
  // refused.
  if (value.empty() || value.size() > 6 || value.find_first_not_of("0123456789.") != std::string::npos ||
      value.find('.') != value.rfind('.') || value.front() == '.' || value.back() == '.') {
    return false;
  }
  const float scale = std::stof(value);
  if (scale < kLeastRenderScale || scale > kMostRenderScale) return false;
  out = scale;
  return true;
}

std::string RenderScaleText(float scale) {
  // An exact float comparison works here because reading "auto" assigns this very constant.
  if (scale == kAutoRenderScale) return "auto";
  char text[16];
  // %g drops trailing zeros, so 0.75 gives "0.75" and 1.0 gives "1", both of which ReadRenderScale
  // accepts.
  std::snprintf(text, sizeof text, "%g", static_cast<double>(scale));
  return text;
}

// One setting: its key, what the file says about it, how it reads and writes.
struct SettingRow {
  const char* key;
  // Written after a single "# " in the default file, so a line break inside would leave the rest
  // outside the comment.
  const char* comment;
  const char* expected;  // in the log line for a bad value
  // Returns false for a bad value, and should then leave the setting alone: ReadLine logs the
  // value still held as the one in use.
  bool (*read)(const std::string& value, Settings& settings);
  // Must give text that read accepts, since this is what gets stored and parsed again at the next
  // load.
  std::string (*write)(const Settings& settings);
};

// The order here is the order in the default file and in SettingLines. Keys must be unique, as
// ReadLine stops at the first row that matches. The lambdas capture nothing, which is what lets
// them convert to the plain function pointers of SettingRow.
const SettingRow kRows[] = {
    {"fullscreen", "start in desktop fullscreen (F11 or Alt+Enter switch while playing)", "on or off",
     [](const std::string& v, Settings& s) { return ReadOnOff(v, s.fullscreen); },
     [](const Settings& s) { return std::string(OnOff(s.fullscreen)); }},
    {"window", "window size in pixels when not fullscreen", "WIDTHxHEIGHT, like 1280x960",
     [](const std::string& v, Settings& s) { return ParseWindowSize(v, s.windowWidth, s.windowHeight); },
     [](const Settings& s) { return std::to_string(s.windowWidth) + "x" + std::to_string(s.windowHeight); }},
    {"aspect",
     "wide: the picture takes the window's shape and a wider window sees more to the sides; "
     "4:3: the picture keeps 4:3, with black bars; stretch: the 4:3 picture fills the window",
     "wide, 4:3 or stretch",
     [](const std::string& v, Settings& s) { return ReadPictureShape(v, s.aspect); },
     [](const Settings& s) { return std::string(PictureShapeName(s.aspect)); }},
    {"render_scale",
     "the scene's pixels per window pixel, 0.5 to 2: auto (1 on a graphics card; on a software "
     "renderer about as many pixels as 640x480), or a number like 0.75",
     "auto or 0.5 to 2",
     [](const std::string& v, Settings& s) { return ReadRenderScale(v, s.renderScale); },
     [](const Settings& s) { return RenderScaleText(s.renderScale); }},
    {"vsync", "wait for the screen's refresh before showing a picture", "on or off",
     [](const std::string& v, Settings& s) { return ReadOnOff(v, s.vsync); },
     [](const Settings& s) { return std::string(OnOff(s.vsync)); }},
    {"frame_cap",
     "frames drawn a second at most: auto (no cap with vsync, 250 without), 0 for no cap, or "
     "30 to 1000; the game itself always moves at the same pace",
     "auto, 0 or 30 to 1000",
     [](const std::string& v, Settings& s) {
       // The automatic cap is kept as its own value, so it is written back as "auto" and not as a
       // number.
       if (v == "auto") {
         s.frameCap = kAutoFrameCap;
         return true;
       }
       int cap = 0;
       // 0 passes as "no cap", 30 to 1000 pass as they are, and 1 to 29 or 1001 and up are refused
       // before frameCap is touched.
       if (!ReadWhole(v, cap) || (cap != 0 && (cap < kLowestFrameCap || cap > kHighestFrameCap))) {
         return false;
       }
       s.frameCap = cap;
       return true;
     },
     [](const Settings& s) {
       return s.frameCap == kAutoFrameCap ? std::string("auto") : std::to_string(s.frameCap);
     }},
    {"music_volume", "0 (silent) to 10 (full)", "0 to 10",
     [](const std::string& v, Settings& s) { return ReadInRange(v, 0, kFullVolume, s.musicVolume); },
     [](const Settings& s) { return std::to_string(s.musicVolume); }},
    {"effects_volume", "0 (silent) to 10 (full)", "0 to 10",
     [](const std::string& v, Settings& s) { return ReadInRange(v, 0, kFullVolume, s.effectsVolume); },
     [](const Settings& s) { return std::to_string(s.effectsVolume); }},
    {"anti_aliasing",
     "smooth edges with this many samples per pixel: auto (4 on a graphics card, off on a "
     "software renderer), off, 2, 4 or 8",
     "auto, off, 2, 4 or 8",
     [](const std::string& v, Settings& s) {
       // "auto" is tried first; if it matches, || skips the number list. Anything else goes on to
       // ReadOneOf, which knows "off" and the listed counts.
       return ReadAuto(v, s.antiAliasing) || ReadOneOf(v, {0, 2, 4, 8}, s.antiAliasing);
     },
     [](const Settings& s) {
       return s.antiAliasing == kAutoQuality ? std::string("auto")
              : s.antiAliasing == 0         ? std::string("off")
                                            : std::to_string(s.antiAliasing);
     }},
    {"ghost", "show the ghost of the stage's fastest run while riding (G switches it and is kept here)",
     "on or off",
     [](const std::string& v, Settings& s) { return ReadOnOff(v, s.ghost); },
     [](const Settings& s) { return std::string(OnOff(s.ghost)); }},
    {"key_help", "show the controls in the corner while a stage starts", "on or off",
     [](const std::string& v, Settings& s) { return ReadOnOff(v, s.keyHelp); },
     [](const Settings& s) { return std::string(OnOff(s.keyHelp)); }},
    {"texture_filtering",
     "anisotropic filtering level for distant floors: auto (8 on a graphics card, off on a "
     "software renderer), off, 2, 4, 8 or 16",
     "auto, off, 2, 4, 8 or 16",
     [](const std::string& v, Settings& s) {
       return ReadAuto(v, s.anisotropy) || ReadOneOf(v, {1, 2, 4, 8, 16}, s.anisotropy);
     },
     [](const Settings& s) {
       // Auto is tested before the <= 1 case, so its marker value can never be taken for "off".
       // Level 1 is how "off" is held here, so a typed "1" is written back as "off".
       return s.anisotropy == kAutoQuality ? std::string("auto")
              : s.anisotropy <= 1         ? std::string("off")
                                          : std::to_string(s.anisotropy);
     }},
};

// "pad_accelerate" for key_accelerate.
std::string PadKey(int button) { return std::string("pad_") + (kButtonKeys[button] + 4); }

// Handles one line by looking for its key among the keyboard keys, then the pad keys, then the
// table rows. The first match ends the search, even when the value is bad, so one line never gives
// two log messages. When a table key appears twice, the later good value wins because it is
// assigned last.
void ReadLine(const std::string& line, const std::string& where, Settings& settings) {
  const std::string text = Trimmed(line);
  if (text.empty() || text[0] == '#') return;
  // Splits at the first equals sign only, so a value may contain one itself: "key_up = =" gives
  // the value "=".
  const auto equals = text.find('=');
  if (equals == std::string::npos) {
    LogLine(where + ": not a \"key = value\" line: " + text);
    return;
  }
  const std::string key = Trimmed(text.substr(0, equals));
  const std::string value = Trimmed(text.substr(equals + 1));
  for (int i = 0; i < kButtonCount; ++i) {
    if (key != kButtonKeys[i]) continue;
    // An empty value is not stored, so the names already in settings stay.
    if (value.empty()) {
      LogLine(where + ": " + key + " needs a key name; using " + DefaultKeyNames(static_cast<Button>(i)));
      return;
    }
    // The names are kept as typed; nothing here checks that they are real key names.
    settings.keyNames[i] = value;
    return;
  }
  for (int i = 0; i < kButtonCount; ++i) {
    // A button that cannot be bound on a pad is passed over, so its pad_ name falls through to the
    // "unknown setting" message.
    if (!PadBindableButton(static_cast<Button>(i)) || key != PadKey(i)) continue;
    if (!ParsePadControls(value, settings.pad.controls[i])) {
      LogLine(where + ": " + key + " = " + value + " is not a list of pad buttons; using " +
              PadControlsText(settings.pad.controls[i]));
    }
    return;
  }
  for (const SettingRow& row : kRows) {
    if (key != row.key) continue;
    // After a failed read, write shows the value that settings holds now, which is the one the
    // game goes on with.
    if (!row.read(value, settings)) {
      LogLine(where + ": " + key + " = " + value + " is not " + row.expected + "; using " +
              row.write(settings));
    }
    return;
  }
  LogLine(where + ": unknown setting " + key);
}

}  // namespace

// The path is used only as a label in log messages, with lines counted from 1, as in
// "settings.ini:3".
void ReadSettingsText(const std::string& text, const std::string& path, Settings& settings) {
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    ReadLine(line, path + ":" + std::to_string(number), settings);
  }
}

std::string DefaultSettingsText() {
  // The values come from a fresh Settings, so changing a default in the struct changes this text
  // as well.
  const Settings defaults;
  std::string text =
      "# QUINDLE settings. Lines are \"key = value\"; a line starting with # is a comment.\n"
      "# Delete this file to get every default back.\n"
      "\n"
      "# Keys: SDL key names (Left, Space, Z, Return, Keypad Enter, Left Shift, ...);\n"
      "# several keys for one button are separated by commas.\n";
  for (int i = 0; i < kButtonCount; ++i) {
    text += std::string("# ") + kButtonUses[i] + "\n";
    text += std::string(kButtonKeys[i]) + " = " + defaults.keyNames[i] + "\n";
  }
  text +=
      "\n# Pad buttons: A, B, X, Y, Left Shoulder, Right Shoulder, Left Stick, Right Stick,\n"
      "# Left Trigger, Right Trigger, or none; several separated by commas. The D-pad and\n"
      "# left stick move, A and Start confirm, B backs out, Start pauses and Back is Escape\n"
      "# on every pad.\n";
  for (int i = 0; i < kButtonCount; ++i) {
    // Skips the same buttons as ReadLine, so the default file holds no pad key that would be
    // logged as unknown.
    if (!PadBindableButton(static_cast<Button>(i))) continue;
    text += PadKey(i) + " = " + PadControlsText(defaults.pad.controls[i]) + "\n";
  }
  for (const SettingRow& row : kRows) {
    text += std::string("\n# ") + row.comment + "\n";
    text += std::string(row.key) + " = " + row.write(defaults) + "\n";
  }
  return text;
}

// Sets settings.file only when the file was read or has just been written. For Missing and
// Unreadable it is left as the caller had it.
SettingsSource LoadSettingsFile(const std::string& path, bool writeIfMissing, Settings& settings) {
  std::error_code ec;
  // Only a clear "does not exist" leads to writing defaults. If the check itself fails, ec is set
  // and control goes on to the read below, so a file that may exist is not replaced.
  if (!fs::exists(path, ec) && !ec) {
    if (!writeIfMissing) {
      LogFileProblem(path, "no such settings file; using the defaults");
      return SettingsSource::Missing;
    }
    const fs::path folder = fs::path(path).parent_path();
    // A bare file name has no parent folder to make. The error code is not looked at here because
    // a folder that could not be made shows up as a failed write just below.
    if (!folder.empty()) fs::create_directories(folder, ec);
    const std::string text = DefaultSettingsText();
    int error = 0;
    if (ReplaceFileContents(path.c_str(), text.data(), text.size(), &error) != FileReplaceResult::Written) {
      LogFileProblem(path, std::string("cannot write the default settings: ") +
                               (error != 0 ? std::strerror(error) : "the folder cannot be written"));
      return SettingsSource::Missing;
    }
    // The new file is not read back, so the caller's settings should already be the defaults it
    // was written from.
    settings.file = path;
    return SettingsSource::Written;
  }
  std::string text;
  int error = 0;
  const FileReadResult read = ReadWholeFile(path.c_str(), kLargestSettingsFile, text, &error);
  if (read != FileReadResult::Read) {
    LogFileProblem(path, std::string("cannot read the settings (") + FileReadProblem(read, error) +
                             "); using the defaults");
    return SettingsSource::Unreadable;
  }
  ReadSettingsText(text, path, settings);
  settings.file = path;
  return SettingsSource::Read;
}

// Gives each value as the file would write it, which lets settings of different types be compared
// as plain text.
std::vector<SettingLine> SettingLines(const Settings& settings) {
  std::vector<SettingLine> lines;
  for (int i = 0; i < kButtonCount; ++i) lines.push_back({kButtonKeys[i], settings.keyNames[i]});
  for (int i = 0; i < kButtonCount; ++i) {
    if (PadBindableButton(static_cast<Button>(i))) {
      lines.push_back({PadKey(i), PadControlsText(settings.pad.controls[i])});
    }
  }
  for (const SettingRow& row : kRows) lines.push_back({row.key, row.write(settings)});
  return lines;
}

// Two values that print the same do not count as a change. If only the music volume goes from 10
// to 7, the result is one line, "music_volume" with "7". The lines come in the order of
// SettingLines.
std::vector<SettingLine> ChangedSettingLines(const Settings& before, const Settings& after) {
  const std::vector<SettingLine> old = SettingLines(before);
  std::vector<SettingLine> changed;
  for (const SettingLine& line : SettingLines(after)) {
    for (const SettingLine& was : old) {
      if (was.key == line.key && was.value != line.value) changed.push_back(line);
    }
  }
  return changed;
}

bool StoreSettings(const std::string& path, const std::vector<SettingLine>& changes) {
  // With nothing to change the file is not even opened, and that counts as success.
  if (changes.empty()) return true;
  // Wording for the log: a single change is spelled out, as in "ghost = on", and more are only
  // counted, as in "3 settings".
  const std::string what = changes.size() == 1 ? changes[0].key + " = " + changes[0].value
                                                : std::to_string(changes.size()) + " settings";
  std::string text;
  int error = 0;
  // Without the old text nothing is written, since a file made of the changes alone would lose
  // every other line.
  if (ReadWholeFile(path.c_str(), kLargestSettingsFile, text, &error) != FileReadResult::Read) {
    LogFileProblem(path, "cannot keep " + what + ": the settings cannot be read");
    return false;
  }
  // Each key's own line is rewritten in place; every other line, comments
  // and lines this game does not know too, stays as the player left it.
  std::vector<bool> replaced(changes.size(), false);
  std::string out;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const std::string trimmed = Trimmed(line);
    const auto equals = trimmed.find('=');
    // The key is found the same way as in ReadLine. Blank lines, comments and lines without an
    // equals sign get an empty key, which the loop below never matches.
    const std::string key =
        !trimmed.empty() && trimmed[0] != '#' && equals != std::string::npos
            ? Trimmed(trimmed.substr(0, equals))
            : std::string();
    // Ends as the index of the change for this line, or as changes.size() when there is none.
    std::size_t change = 0;
    while (change < changes.size() && (key.empty() || changes[change].key != key)) ++change;
    if (change == changes.size()) {
      // Copies the line untrimmed, so indents and a trailing carriage return survive. A last line
      // that had no line end gains one, which keeps an added key from running into it.
      out += line + "\n";
    } else if (!replaced[change]) {
      // The first line with the key takes the new value and later ones are dropped. Given "ghost =
      // on" and further down "ghost = off", a leftover second line would win at the next load and
      // undo the change.
      out += key + " = " + changes[change].value + "\n";
      replaced[change] = true;
    }
  }
  // Keys not met in the file are added at the end, in the order of changes.
  for (std::size_t i = 0; i < changes.size(); ++i) {
    if (!replaced[i]) out += changes[i].key + " = " + changes[i].value + "\n";
  }
  // The whole new text is ready before the file is touched, so the replacement is a single step.
  const FileReplaceResult result = ReplaceFileContents(path.c_str(), out.data(), out.size(), &error);
  if (result != FileReplaceResult::Written) {
    // The specific results are tried before the error number, so the player reads the plainest
    // reason known.
    const char* why = result == FileReplaceResult::ReadOnly        ? "the file is read-only"
                      : result == FileReplaceResult::FolderMissing ? "its folder is gone"
                      : error != 0                                 ? std::strerror(error)
                                                                   : "it cannot be written";
    LogFileProblem(path, "cannot keep " + what + ": " + why);
    return false;
  }
  return true;
}

bool StoreSetting(const std::string& path, const std::string& key, const std::string& value) {
  return StoreSettings(path, {SettingLine{key, value}});
}

bool StoreChangedSettings(const std::string& path, const Settings& before, const Settings& after) {
  return StoreSettings(path, ChangedSettingLines(before, after));
}
