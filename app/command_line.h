#pragma once
#include <string>
#include <vector>

// What the command line asks for. The game and its tools share the options;
// each decides what its operands mean.
enum class CommandAction { Play, Help, Version, Fail };

struct CommandLine {
  CommandAction action = CommandAction::Play;
  std::string dataDir;                // --data DIR; empty: search the usual places
  std::string configFile;             // --config FILE; empty: the usual settings file
  bool fullscreen = false;            // --fullscreen
  int windowWidth = 0;                // --window WxH; 0: as the settings say
  int windowHeight = 0;
  std::vector<std::string> operands;  // everything that is not an option
  std::string error;                  // why the line was refused (action Fail)
};

// Options: --help (-h), --version, --data DIR, --config FILE, --window WxH
// (each also as --option=VALUE), --fullscreen; "--" ends the options. An
// unknown option, a missing value or a bad window size is a Fail.
CommandLine ParseCommandLine(int argc, const char* const argv[]);

// The game's version, the one the package and its metadata carry.
const char* GameVersion();

// Exit codes: 0 done, 1 could not run (no data, no window), 2 bad command line.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
