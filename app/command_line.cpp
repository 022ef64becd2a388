#include "app/command_line.h"

#include <cstring>

#ifndef QUINDLE_VERSION
#define QUINDLE_VERSION "unknown"
#endif

namespace {

bool StartsWith(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

CommandLine Refused(std::string error) {
  CommandLine line;
  line.action = CommandAction::Fail;
  line.error = std::move(error);
  return line;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const argv[]) {
  CommandLine line;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (optionsEnded || arg[0] != '-' || std::strcmp(arg, "-") == 0) {
      line.operands.emplace_back(arg);
    } else if (std::strcmp(arg, "--") == 0) {
      optionsEnded = true;
    } else if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
      line.action = CommandAction::Help;
    } else if (std::strcmp(arg, "--version") == 0) {
      if (line.action != CommandAction::Help) line.action = CommandAction::Version;
    } else if (std::strcmp(arg, "--data") == 0 || StartsWith(arg, "--data=")) {
      const char* value = arg[6] == '=' ? arg + 7 : (i + 1 < argc ? argv[++i] : "");
      if (*value == '\0') return Refused("--data needs a folder");
      line.dataDir = value;
    } else {
      return Refused(std::string("unknown option ") + arg);
    }
  }
  return line;
}

const char* GameVersion() { return QUINDLE_VERSION; }
