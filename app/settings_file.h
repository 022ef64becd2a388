#pragma once
#include <string>

#include "app/settings.h"

// The settings file: "key = value" lines; lines starting with # are comments.
// An unknown key or a bad value is one log line naming the file and line,
// and the default stays. The game never rewrites the file.

// Reads settings text over the defaults already in settings.
void ReadSettingsText(const std::string& text, const std::string& path, Settings& settings);
// Every key with its default and a comment saying what it does.
std::string DefaultSettingsText();

enum class SettingsSource { Read, Written, Missing, Unreadable };
// Reads the file at path into settings. A missing file is written with the
// defaults when writeIfMissing (its folder made); a file that cannot be read
// or written is logged and the defaults stay.
SettingsSource LoadSettingsFile(const std::string& path, bool writeIfMissing, Settings& settings);
// Sets one key in the settings file, keeping every other line as it is; false
// (with a log line) when the file cannot be read or written.
bool StoreSetting(const std::string& path, const std::string& key, const std::string& value);
