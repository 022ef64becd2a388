#pragma once
#include <string>

#include "app/records_location.h"

// $XDG_CONFIG_HOME/quindle/settings.ini (default ~/.config/quindle/); empty
// without a home.
std::string SettingsFilePath(const UserFolders& user);
// $XDG_PICTURES_DIR/QUINDLE, else ~/Pictures/QUINDLE; empty without a home.
std::string ScreenshotFolder(const UserFolders& user);
