/*
 * Checks ParseCommandLine with two tables of argument lists, one for actions, data folder and
 * operands, the other for the display and settings options. Both tests send their rows through
 * Parse, which supplies the program name, and compare the returned CommandLine field by field. For
 * a row that should fail, the other fields are left unchecked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

// One row of the first table. The errorPart is text the error must contain and is looked at for a
// Fail row alone; dataDir and operands count for the other actions.
struct Case {
  const char* name;
  std::vector<const char*> args;  // after the program name
  CommandAction action;
  std::string dataDir;
  std::vector<std::string> operands;
  std::string errorPart;
};

// Puts a program name in front, since real arguments start at index 1. The array has no null
// pointer at its end, so the parser has to stop at the count it is given.
CommandLine Parse(const std::vector<const char*>& args) {
  std::vector<const char*> argv = {"quindle"};
  argv.insert(argv.end(), args.begin(), args.end());
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, ParsesOptionsAndRefusesWhatItDoesNotKnow) {
  // Several rows fix which rule wins. Help beats version in either role as first or last answer,
  // but an unknown option fails even after --help. The argument after --data is taken as the
  // folder even if it starts with a dash, and after a bare -- the text --help is a plain operand.
  const std::vector<Case> cases = {
      {"nothing: play", {}, CommandAction::Play, "", {}, ""},
      {"help", {"--help"}, CommandAction::Help, "", {}, ""},
      {"short help", {"-h"}, CommandAction::Help, "", {}, ""},
      {"version", {"--version"}, CommandAction::Version, "", {}, ""},
      {"help wins over version", {"--version", "--help"}, CommandAction::Help, "", {}, ""},
      {"data folder", {"--data", "/srv/q/data"}, CommandAction::Play, "/srv/q/data", {}, ""},
      {"data with =", {"--data=rel/data"}, CommandAction::Play, "rel/data", {}, ""},
      {"last data wins", {"--data", "a", "--data", "b"}, CommandAction::Play, "b", {}, ""},
      {"data with help", {"--data", "d", "--help"}, CommandAction::Help, "d", {}, ""},
      {"folder starting with a dash", {"--data", "-odd"}, CommandAction::Play, "-odd", {}, ""},
      {"operands kept", {"3", "--data", "d", "out"}, CommandAction::Play, "d", {"3", "out"}, ""},
      {"after -- all operands", {"--", "--help"}, CommandAction::Play, "", {"--help"}, ""},
      {"lone dash is an operand", {"-"}, CommandAction::Play, "", {"-"}, ""},
      {"data without folder", {"--data"}, CommandAction::Fail, "", {}, "--data needs a folder"},
      {"data with empty =", {"--data="}, CommandAction::Fail, "", {}, "--data needs a folder"},
      {"data with empty folder", {"--data", ""}, CommandAction::Fail, "", {}, "--data needs a folder"},
      {"unknown long option", {"--windowed"}, CommandAction::Fail, "", {}, "unknown option --windowed"},
      {"unknown short option", {"-v"}, CommandAction::Fail, "", {}, "unknown option -v"},
      {"option that only starts like data", {"--database"}, CommandAction::Fail, "", {}, "unknown option --database"},
      {"unknown after a good one", {"--help", "--nope"}, CommandAction::Fail, "", {}, "unknown option --nope"},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message, as the checks below are shared by the whole table.
    SCOPED_TRACE(c.name);
    const CommandLine line = Parse(c.args);
    EXPECT_EQ(line.action, c.action);
    if (c.action == CommandAction::Fail) {
      // A partial match leaves the rest of the wording free to change; the full message is printed
      // if the part is not found.
      EXPECT_NE(line.error.find(c.errorPart), std::string::npos) << line.error;
      continue;
    }
    EXPECT_EQ(line.dataDir, c.dataDir);
    EXPECT_EQ(line.operands, c.operands);
  }
}

// One row of the second table. A width and height of 0 stand for no window size given, and the
// values after fails are not compared when it is true.
struct DisplayCase {
  const char* name;
  std::vector<const char*> args;
  bool fails;
  std::string configFile;
  bool fullscreen;
  int width;
  int height;
};

TEST(CommandLine, ReadsTheDisplayAndSettingsOptions) {
  // A size must be two plain numbers round a single x: 1280x960 is read, while a lone 1280, a
  // leading minus and a second x are refused. The 10x10 row shows there is a lower limit without
  // fixing where it lies.
  const std::vector<DisplayCase> cases = {
      {"none", {}, false, "", false, 0, 0},
      {"fullscreen", {"--fullscreen"}, false, "", true, 0, 0},
      {"window", {"--window", "1280x960"}, false, "", false, 1280, 960},
      {"window with =", {"--window=800x600"}, false, "", false, 800, 600},
      {"config", {"--config", "/tmp/q.ini", "--fullscreen"}, false, "/tmp/q.ini", true, 0, 0},
      {"config with =", {"--config=q.ini"}, false, "q.ini", false, 0, 0},
      {"config without file", {"--config"}, true, "", false, 0, 0},
      {"window without size", {"--window"}, true, "", false, 0, 0},
      {"window not a size", {"--window", "big"}, true, "", false, 0, 0},
      {"window with one number", {"--window", "1280"}, true, "", false, 0, 0},
      {"window too small", {"--window", "10x10"}, true, "", false, 0, 0},
      {"window with a sign", {"--window", "-640x480"}, true, "", false, 0, 0},
      {"window with two x", {"--window", "640x480x2"}, true, "", false, 0, 0},
  };
  for (const DisplayCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandLine line = Parse(c.args);
    // Compares two truth values, so a row that fails unexpectedly and one that wrongly passes are
    // both caught; the error text tells why in the first case.
    EXPECT_EQ(line.action == CommandAction::Fail, c.fails) << line.error;
    if (c.fails) continue;
    EXPECT_EQ(line.configFile, c.configFile);
    EXPECT_EQ(line.fullscreen, c.fullscreen);
    EXPECT_EQ(line.windowWidth, c.width);
    EXPECT_EQ(line.windowHeight, c.height);
  }
}

}  // namespace
