#pragma once
#include <string>
#include <vector>

// What the command line asks for. The game and its tools share the options;
// each decides what its operands mean.
enum class CommandAction { Play, Help, Version, Fail };

struct CommandLine {
  CommandAction action = CommandAction::Play;
  std::string dataDir;                // --data DIR; empty: search the usual places
  std::vector<std::string> operands;  // everything that is not an option
  std::string error;                  // why the line was refused (action Fail)
};

// Options: --help (-h), --version, --data DIR (or --data=DIR); "--" ends the
// options. An unknown option or a --data without its folder is a Fail.
CommandLine ParseCommandLine(int argc, const char* const argv[]);

// The game's version, the one the package and its metadata carry.
const char* GameVersion();

// Exit codes: 0 done, 1 could not run (no data, no window), 2 bad command line.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
