#pragma once
#include <string>
#include <vector>

#include "app/settings.h"

// The settings file: "key = value" lines; lines starting with # are comments.
// An unknown key or a bad value is one log line naming the file and line,
// and the default stays. The game rewrites only the lines of settings the
// player changes in the game.

// Reads settings text over the defaults already in settings.
void ReadSettingsText(const std::string& text, const std::string& path, Settings& settings);
// Every key with its default and a comment saying what it does.
std::string DefaultSettingsText();

enum class SettingsSource { Read, Written, Missing, Unreadable };
// Reads the file at path into settings. A missing file is written with the
// defaults when writeIfMissing (its folder made); a file that cannot be read
// or written is logged and the defaults stay.
SettingsSource LoadSettingsFile(const std::string& path, bool writeIfMissing, Settings& settings);
struct SettingLine {
  std::string key;
  std::string value;  // as the file writes it
};
// Every setting's line, in the order the default file has them.
std::vector<SettingLine> SettingLines(const Settings& settings);
// The lines of after that differ from before.
std::vector<SettingLine> ChangedSettingLines(const Settings& before, const Settings& after);
// Sets the keys in the settings file in one crash-safe replace, each on its
// own line where it stands, keeping every other line as it is; a key the
// file lacks is added at the end. False, with one log line, when the file
// cannot be read or written; the file is then as it was.
bool StoreSettings(const std::string& path, const std::vector<SettingLine>& changes);
bool StoreSetting(const std::string& path, const std::string& key, const std::string& value);
// StoreSettings of the lines that differ.
bool StoreChangedSettings(const std::string& path, const Settings& before, const Settings& after);
