#include "app/settings_file.h"

#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "platform/file_read.h"
#include "platform/log.h"
#include "platform/safe_file.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLargestSettingsFile = 64 * 1024;
// Fewer frames than this would show the game in jerks.
constexpr int kLowestFrameCap = 30;
constexpr int kHighestFrameCap = 1000;

constexpr const char* kButtonKeys[kButtonCount] = {
    "key_up",   "key_down",  "key_left",  "key_right", "key_accelerate",
    "key_jump", "key_enter", "key_music", "key_yes",   "key_no",
    "key_ghost", "key_watch"};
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

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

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
  if (value.empty() || value.size() > 6 || value.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  out = std::stoi(value);
  return true;
}

bool ReadInRange(const std::string& value, int low, int high, int& out) {
  int number = 0;
  if (!ReadWhole(value, number) || number < low || number > high) return false;
  out = number;
  return true;
}

bool ReadOneOf(const std::string& value, std::initializer_list<int> allowed, int& out) {
  int number = 0;
  if (value == "off") {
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

bool ReadAuto(const std::string& value, int& out) {
  if (value != "auto") return false;
  out = kAutoQuality;
  return true;
}

// One setting: its key, what the file says about it, how it reads and writes.
struct SettingRow {
  const char* key;
  const char* comment;
  const char* expected;  // in the log line for a bad value
  bool (*read)(const std::string& value, Settings& settings);
  std::string (*write)(const Settings& settings);
};

const SettingRow kRows[] = {
    {"fullscreen", "start in desktop fullscreen (F11 or Alt+Enter switch while playing)", "on or off",
     [](const std::string& v, Settings& s) { return ReadOnOff(v, s.fullscreen); },
     [](const Settings& s) { return std::string(OnOff(s.fullscreen)); }},
    {"window", "window size in pixels when not fullscreen", "WIDTHxHEIGHT, like 1280x960",
     [](const std::string& v, Settings& s) { return ParseWindowSize(v, s.windowWidth, s.windowHeight); },
     [](const Settings& s) { return std::to_string(s.windowWidth) + "x" + std::to_string(s.windowHeight); }},
    {"aspect", "keep: the 4:3 picture keeps its shape, with black bars; stretch: it fills the window",
     "keep or stretch",
     [](const std::string& v, Settings& s) {
       if (v != "keep" && v != "stretch") return false;
       s.aspect = v == "keep" ? AspectMode::Keep : AspectMode::Stretch;
       return true;
     },
     [](const Settings& s) { return std::string(s.aspect == AspectMode::Keep ? "keep" : "stretch"); }},
    {"vsync", "wait for the screen's refresh before showing a picture", "on or off",
     [](const std::string& v, Settings& s) { return ReadOnOff(v, s.vsync); },
     [](const Settings& s) { return std::string(OnOff(s.vsync)); }},
    {"frame_cap",
     "frames drawn a second at most: auto (no cap with vsync, 250 without), 0 for no cap, or "
     "30 to 1000; the game itself always moves at the same pace",
     "auto, 0 or 30 to 1000",
     [](const std::string& v, Settings& s) {
       if (v == "auto") {
         s.frameCap = kAutoFrameCap;
         return true;
       }
       int cap = 0;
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
    {"texture_filtering",
     "anisotropic filtering level for distant floors: auto (8 on a graphics card, off on a "
     "software renderer), off, 2, 4, 8 or 16",
     "auto, off, 2, 4, 8 or 16",
     [](const std::string& v, Settings& s) {
       return ReadAuto(v, s.anisotropy) || ReadOneOf(v, {1, 2, 4, 8, 16}, s.anisotropy);
     },
     [](const Settings& s) {
       return s.anisotropy == kAutoQuality ? std::string("auto")
              : s.anisotropy <= 1         ? std::string("off")
                                          : std::to_string(s.anisotropy);
     }},
};

void ReadLine(const std::string& line, const std::string& where, Settings& settings) {
  const std::string text = Trimmed(line);
  if (text.empty() || text[0] == '#') return;
  const auto equals = text.find('=');
  if (equals == std::string::npos) {
    LogLine(where + ": not a \"key = value\" line: " + text);
    return;
  }
  const std::string key = Trimmed(text.substr(0, equals));
  const std::string value = Trimmed(text.substr(equals + 1));
  for (int i = 0; i < kButtonCount; ++i) {
    if (key != kButtonKeys[i]) continue;
    if (value.empty()) {
      LogLine(where + ": " + key + " needs a key name; using " + DefaultKeyNames(static_cast<Button>(i)));
      return;
    }
    settings.keyNames[i] = value;
    return;
  }
  for (const SettingRow& row : kRows) {
    if (key != row.key) continue;
    if (!row.read(value, settings)) {
      LogLine(where + ": " + key + " = " + value + " is not " + row.expected + "; using " +
              row.write(settings));
    }
    return;
  }
  LogLine(where + ": unknown setting " + key);
}

}  // namespace

void ReadSettingsText(const std::string& text, const std::string& path, Settings& settings) {
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    ReadLine(line, path + ":" + std::to_string(number), settings);
  }
}

std::string DefaultSettingsText() {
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
  for (const SettingRow& row : kRows) {
    text += std::string("\n# ") + row.comment + "\n";
    text += std::string(row.key) + " = " + row.write(defaults) + "\n";
  }
  return text;
}

SettingsSource LoadSettingsFile(const std::string& path, bool writeIfMissing, Settings& settings) {
  std::error_code ec;
  if (!fs::exists(path, ec) && !ec) {
    if (!writeIfMissing) {
      LogFileProblem(path, "no such settings file; using the defaults");
      return SettingsSource::Missing;
    }
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    const std::string text = DefaultSettingsText();
    int error = 0;
    if (ReplaceFileContents(path.c_str(), text.data(), text.size(), &error) != FileReplaceResult::Written) {
      LogFileProblem(path, std::string("cannot write the default settings: ") +
                               (error != 0 ? std::strerror(error) : "the folder cannot be written"));
      return SettingsSource::Missing;
    }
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

bool StoreSetting(const std::string& path, const std::string& key, const std::string& value) {
  std::string text;
  int error = 0;
  if (ReadWholeFile(path.c_str(), kLargestSettingsFile, text, &error) != FileReadResult::Read) {
    LogFileProblem(path, "cannot keep " + key + " = " + value + ": the settings cannot be read");
    return false;
  }
  // The key's own line is rewritten; every other line, comments too, stays as the player left it.
  std::string out;
  bool replaced = false;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const std::string trimmed = Trimmed(line);
    const auto equals = trimmed.find('=');
    const bool isKey = !trimmed.empty() && trimmed[0] != '#' && equals != std::string::npos &&
                       Trimmed(trimmed.substr(0, equals)) == key;
    if (isKey && !replaced) {
      out += key + " = " + value + "\n";
      replaced = true;
    } else if (!isKey) {
      out += line + "\n";
    }
  }
  if (!replaced) out += key + " = " + value + "\n";
  if (ReplaceFileContents(path.c_str(), out.data(), out.size(), &error) != FileReplaceResult::Written) {
    LogFileProblem(path, "cannot keep " + key + " = " + value);
    return false;
  }
  return true;
}
