/*
 * Checks the text settings file from parsing to storage, and the paths built from the user's
 * folders. ReadSettingsText applies text to a Settings that starts out with defaults,
 * LoadSettingsFile does so from a file and reports how that went as a SettingsSource, and
 * StoreSetting changes one key on disk. The tests capture the log beside the values, because a bad
 * line or file is logged and leaves the defaults in force. The file tests work in a scratch
 * folder, and some depend on POSIX permissions and FIFOs.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/settings_file.h"
#include "app/user_files.h"
#include "platform/log.h"
#include "tests/support/headless_game.h"

namespace {

namespace fs = std::filesystem;

// Gives the file's exact bytes. A missing file reads as empty, so tests for absence ask fs::exists
// instead.
std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A row goes into fresh defaults, so its check sees either the parsed value or the untouched
// default. "music_volume = 11" is outside 0 to 10, so the volume stays 10 and one line is logged.
// "frame_cap = 10" falls in the gap between 0 and 30 and gives auto. The \r row stands for a file
// with Windows line ends. "off" is stored as 0 for anti-aliasing but as 1 for anisotropy.
TEST(SettingsFile, ReadsEachLineOrLogsItAndKeepsTheDefault) {
  struct Case {
    const char* line;
    // Part of the expected log line; parts that begin with :1: include the line number, as the
    // text is a single line.
    const char* logPart;  // empty: no log line
    // A plain function pointer is enough because the lambdas capture nothing.
    bool (*check)(const Settings&);
  };
  const std::vector<Case> cases = {
      {"# a comment", "", [](const Settings& s) { return s.vsync && s.musicVolume == 10; }},
      {"   ", "", [](const Settings& s) { return s.aspect == AspectMode::Keep; }},
      {"fullscreen = on", "", [](const Settings& s) { return s.fullscreen; }},
      {"vsync=off", "", [](const Settings& s) { return !s.vsync; }},
      {"window = 1280x960", "", [](const Settings& s) { return s.windowWidth == 1280 && s.windowHeight == 960; }},
      {"aspect = stretch", "", [](const Settings& s) { return s.aspect == AspectMode::Stretch; }},
      {"music_volume = 0", "", [](const Settings& s) { return s.musicVolume == 0; }},
      {"effects_volume = 7\r", "", [](const Settings& s) { return s.effectsVolume == 7; }},
      {"anti_aliasing = off", "", [](const Settings& s) { return s.antiAliasing == 0; }},
      {"anti_aliasing = 8", "", [](const Settings& s) { return s.antiAliasing == 8; }},
      {"texture_filtering = 16", "", [](const Settings& s) { return s.anisotropy == 16; }},
      {"texture_filtering = off", "", [](const Settings& s) { return s.anisotropy == 1; }},
      {"frame_cap = 144", "", [](const Settings& s) { return s.frameCap == 144; }},
      {"frame_cap = 0", "", [](const Settings& s) { return s.frameCap == 0; }},
      {"frame_cap = auto", "", [](const Settings& s) { return s.frameCap == kAutoFrameCap; }},
      {"frame_cap = 10", "frame_cap = 10 is not auto, 0 or 30 to 1000; using auto",
       [](const Settings& s) { return s.frameCap == kAutoFrameCap; }},
      {"frame_cap = fast", "is not auto, 0 or 30 to 1000",
       [](const Settings& s) { return s.frameCap == kAutoFrameCap; }},
      {"key_jump = Left Shift, X", "",
       [](const Settings& s) { return s.keyNames[static_cast<int>(Button::Jump)] == "Left Shift, X"; }},
      {"speed = 11", ":1: unknown setting speed", [](const Settings& s) { return s.musicVolume == 10; }},
      {"music_volume = 11", ":1: music_volume = 11 is not 0 to 10; using 10",
       [](const Settings& s) { return s.musicVolume == 10; }},
      {"music_volume = -1", "is not 0 to 10", [](const Settings& s) { return s.musicVolume == 10; }},
      {"music_volume = loud", "is not 0 to 10", [](const Settings& s) { return s.musicVolume == 10; }},
      {"anti_aliasing = 3", "is not auto, off, 2, 4 or 8; using auto",
       [](const Settings& s) { return s.antiAliasing == kAutoQuality; }},
      {"texture_filtering = auto", "", [](const Settings& s) { return s.anisotropy == kAutoQuality; }},
      {"aspect = wide", "is not keep or stretch", [](const Settings& s) { return s.aspect == AspectMode::Keep; }},
      {"fullscreen = maybe", "is not on or off", [](const Settings& s) { return !s.fullscreen; }},
      {"window = 640*480", "is not WIDTHxHEIGHT", [](const Settings& s) { return s.windowWidth == 640; }},
      {"key_jump =", "key_jump needs a key name; using Space",
       [](const Settings& s) { return s.keyNames[static_cast<int>(Button::Jump)] == "Space"; }},
      {"just words", "not a \"key = value\" line", [](const Settings& s) { return s.vsync; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Settings settings;
    ScopedLogCapture log;
    ReadSettingsText(c.line, "settings.ini", settings);
    EXPECT_TRUE(c.check(settings));
    if (*c.logPart == '\0') {
      // A valid line, a comment or a blank one must log nothing at all.
      EXPECT_EQ(log.Text(), "");
    } else {
      EXPECT_TRUE(log.Contains(std::string("settings.ini") + c.logPart) || log.Contains(c.logPart))
          << log.Text();
      // One newline means one complaint for a bad line, not several.
      EXPECT_EQ(std::count(log.Text().begin(), log.Text().end(), '\n'), 1) << log.Text();
    }
  }
}

// Keeps the written default text and the struct's own defaults in step: changing one without the
// other fails here.
TEST(SettingsFile, TheDefaultTextReadsBackAsTheDefaults) {
  const std::string text = DefaultSettingsText();
  Settings settings;
  settings.musicVolume = 3;  // the text must set it back
  ScopedLogCapture log;
  ReadSettingsText(text, "defaults", settings);
  EXPECT_EQ(log.Text(), "");
  const Settings defaults;
  EXPECT_EQ(settings.musicVolume, defaults.musicVolume);
  for (int i = 0; i < kButtonCount; ++i) EXPECT_EQ(settings.keyNames[i], defaults.keyNames[i]);
  for (const char* key : {"key_accelerate = Z", "fullscreen = off", "window = 640x480", "aspect = keep",
                          "vsync = on", "music_volume = 10", "effects_volume = 10", "anti_aliasing = auto",
                          "texture_filtering = auto", "frame_cap = auto", "key_enter = Return, Keypad Enter"}) {
    // The newlines on both sides demand a whole line, so "# vsync = on" would not count as the
    // setting.
    EXPECT_NE(text.find(std::string("\n") + key + "\n"), std::string::npos) << key;
  }
}

// The folders config/quindle do not exist at first, so the first load has to make them as well as
// the file. The true argument allows that writing; with a file present the same call only reads.
TEST(SettingsFile, TheFirstRunWritesTheDefaultsAndLaterRunsOnlyRead) {
  ScopedDataDir dir;
  const fs::path file = dir.Path() / "config" / "quindle" / "settings.ini";
  Settings first;
  {
    ScopedLogCapture log;
    EXPECT_EQ(LoadSettingsFile(file.string(), true, first), SettingsSource::Written);
    EXPECT_EQ(log.Text(), "");
  }
  EXPECT_EQ(FileBytes(file), DefaultSettingsText());

  // The temporary stream closes at the end of the statement, so the bytes are on disk before they
  // are read back. The default text already has music_volume = 10 further up, so the 4 expected
  // below also shows that a later line wins.
  std::ofstream(file, std::ios::app) << "music_volume = 4\nbogus = 1\n";
  const std::string edited = FileBytes(file);
  Settings second;
  ScopedLogCapture log;
  EXPECT_EQ(LoadSettingsFile(file.string(), true, second), SettingsSource::Read);
  EXPECT_EQ(second.musicVolume, 4);
  EXPECT_TRUE(log.Contains("unknown setting bogus")) << log.Text();
  EXPECT_EQ(FileBytes(file), edited);  // never rewritten behind the player's back
}

// Covers a missing file, a folder, a FIFO, a file without read permission and a folder that cannot
// be written. Each block has its own Settings and log capture, so no message carries over.
TEST(SettingsFile, MissingOrUnreadableFilesLeaveTheDefaults) {
  ScopedDataDir dir;
  {
    Settings settings;
    ScopedLogCapture log;
    const fs::path named = dir.Path() / "given.ini";
    EXPECT_EQ(LoadSettingsFile(named.string(), false, settings), SettingsSource::Missing);
    EXPECT_TRUE(log.Contains("no such settings file")) << log.Text();
    EXPECT_FALSE(fs::exists(named));  // a --config file is not made up
  }
  {
    Settings settings;
    ScopedLogCapture log;
    // The path exists but is a folder, which counts as unreadable rather than missing, even though
    // writing defaults is allowed.
    EXPECT_EQ(LoadSettingsFile(dir.Path().string(), true, settings), SettingsSource::Unreadable);
    EXPECT_TRUE(log.Contains("cannot read the settings")) << log.Text();
  }
  {
    // A FIFO would block a plain read for ever.
    const fs::path fifo = dir.Path() / "fifo.ini";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    Settings settings;
    ScopedLogCapture log;
    EXPECT_EQ(LoadSettingsFile(fifo.string(), true, settings), SettingsSource::Unreadable);
    EXPECT_TRUE(log.Contains("not a regular file")) << log.Text();
  }
  // Root ignores permission bits and would read the file, so the block is left out for root.
  if (geteuid() != 0) {
    const fs::path locked = dir.Path() / "locked.ini";
    std::ofstream(locked) << "music_volume = 2\n";
    chmod(locked.c_str(), 0);
    Settings settings;
    ScopedLogCapture log;
    EXPECT_EQ(LoadSettingsFile(locked.string(), true, settings), SettingsSource::Unreadable);
    // The default 10, not the 2 in the file, shows that nothing was taken from it.
    EXPECT_EQ(settings.musicVolume, 10);
    EXPECT_TRUE(log.Contains("cannot read the settings")) << log.Text();
  }
  {
    const fs::path readOnly = dir.Path() / "ro";
    fs::create_directories(readOnly);
    // Mode 0500 lets the owner enter and list the folder but not create a file in it.
    chmod(readOnly.c_str(), 0500);
    Settings settings;
    ScopedLogCapture log;
    if (geteuid() != 0) {
      // Missing rather than Unreadable: the file was not there and could not be made.
      EXPECT_EQ(LoadSettingsFile((readOnly / "settings.ini").string(), true, settings),
                SettingsSource::Missing);
      EXPECT_TRUE(log.Contains("cannot write the default settings")) << log.Text();
    }
    // Restored for root and others alike, since removing anything inside a folder needs write
    // permission on it.
    chmod(readOnly.c_str(), 0700);
  }
}

// The ghost switch is kept by rewriting its own line and nothing else.
TEST(SettingsFile, StoreSettingRewritesOneLineAndKeepsTheRest) {
  ScopedDataDir dir;
  // The after texts are exact bytes. In the second row two ghost lines, one indented and without
  // spaces round the sign, become a single line. In the third, "vsync = on" lacks a final newline,
  // which is added first so that the new line does not run into it.
  const struct {
    const char* name;
    const char* before;
    const char* after;
  } cases[] = {
      {"its line rewritten", "# mine\nghost = on\nvsync = off\n", "# mine\nghost = off\nvsync = off\n"},
      {"spaced and repeated", "  ghost=on\nghost = on\n", "ghost = off\n"},
      {"a comment naming it stays", "# ghost = on\nvsync = on", "# ghost = on\nvsync = on\nghost = off\n"},
      {"added when missing", "", "ghost = off\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir.Path() / "settings.ini";
    // Opening for output truncates, so the previous row's text is gone.
    std::ofstream(file, std::ios::binary) << c.before;
    EXPECT_TRUE(StoreSetting(file.string(), "ghost", "off"));
    EXPECT_EQ(FileBytes(file), c.after);
    Settings settings;
    // Reading the result back shows that the parser accepts what StoreSetting wrote.
    ReadSettingsText(FileBytes(file), file.string(), settings);
    EXPECT_FALSE(settings.ghost);
  }
  ScopedLogCapture log;
  // A file that is absent is not created, while the empty but existing file in the table does get
  // its line.
  EXPECT_FALSE(StoreSetting((dir.Path() / "none.ini").string(), "ghost", "off"));
  EXPECT_TRUE(log.Contains("cannot keep ghost = off")) << log.Text();
  EXPECT_FALSE(fs::exists(dir.Path() / "none.ini"));
}

// Each path is worked out on its own. An absolute XDG folder is used as given, a relative one is
// ignored in favour of the home folder, and an empty result means there is no place for the file.
// In the last row only the cache folder is known, so the program cache has a path and the other
// two have none.
TEST(UserFiles, SettingsScreenshotsAndTheShaderCacheFollowTheXdgFolders) {
  struct Case {
    // As the rows show, the order is data, home, config, pictures, cache.
    UserFolders user;
    const char* settings;
    const char* pictures;
    const char* programCache;
  };
  const Case cases[] = {
      {{"", "/home/p", "", "", ""}, "/home/p/.config/quindle/settings.ini", "/home/p/Pictures/QUINDLE",
       "/home/p/.cache/quindle/gl_program.bin"},
      {{"", "/home/p", "/cfg", "/pics", "/cache"}, "/cfg/quindle/settings.ini", "/pics/QUINDLE",
       "/cache/quindle/gl_program.bin"},
      {{"", "/home/p", "relative", "rel", "rel"}, "/home/p/.config/quindle/settings.ini",
       "/home/p/Pictures/QUINDLE", "/home/p/.cache/quindle/gl_program.bin"},
      {{"", "", "", "", ""}, "", "", ""},
      {{"", "", "", "", "/cache"}, "", "", "/cache/quindle/gl_program.bin"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SettingsFilePath(c.user), c.settings);
    EXPECT_EQ(ScreenshotFolder(c.user), c.pictures);
    EXPECT_EQ(ProgramCacheFile(c.user), c.programCache);
  }
}

}  // namespace
