#pragma once
#include <filesystem>
#include <string>

#include "app/records_location.h"

// The XDG folder when it is an absolute path (the standard ignores a
// relative one), else the usual one under the home; empty without a home.
std::filesystem::path XdgFolder(const std::string& xdg, const std::string& home,
                                const char* underHome);
// $XDG_CONFIG_HOME/quindle/settings.ini (default ~/.config/quindle/); empty
// without a home.
std::string SettingsFilePath(const UserFolders& user);
// $XDG_PICTURES_DIR/QUINDLE, else ~/Pictures/QUINDLE; empty without a home.
std::string ScreenshotFolder(const UserFolders& user);
// $XDG_CACHE_HOME/quindle/gl_program.bin (default ~/.cache/quindle/): the
// linked shader program, kept so that a start need not compile it; empty
// without a home.
std::string ProgramCacheFile(const UserFolders& user);
