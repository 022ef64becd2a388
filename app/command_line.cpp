/*
 * Reads the arguments once, left to right, into a CommandLine. The first bad option ends the walk
 * with a fresh line holding only the Fail action and its error, so nothing read before it
 * survives. A repeated option overwrites its earlier value.
 */
#include "app/command_line.h"

#include <cstring>

#include "app/settings.h"

#ifndef QUINDLE_VERSION
#define QUINDLE_VERSION "unknown"
#endif

namespace {

// The value of "--name VALUE" or "--name=VALUE", moving i past it; null
// when arg is another option.
const char* OptionValue(const char* name, int argc, const char* const argv[], int& i) {
  const char* arg = argv[i];
  const std::size_t length = std::strlen(name);
  if (std::strncmp(arg, name, length) != 0) return nullptr;
  if (arg[length] == '=') return arg + length + 1;
  // The name is only a prefix here: "--database" is not "--data".
  if (arg[length] != '\0') return nullptr;
  // A missing value becomes "", which each caller refuses. The next argument is taken whatever it
  // looks like, so "--data --help" names a folder called "--help".
  return i + 1 < argc ? argv[++i] : "";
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
    // A lone "-" and an empty argument count as operands.
    if (optionsEnded || arg[0] != '-' || std::strcmp(arg, "-") == 0) {
      line.operands.emplace_back(arg);
    } else if (std::strcmp(arg, "--") == 0) {
      optionsEnded = true;
    } else if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
      line.action = CommandAction::Help;
    } else if (std::strcmp(arg, "--version") == 0) {
      // Help wins over version in either order.
      if (line.action != CommandAction::Help) line.action = CommandAction::Version;
    } else if (const char* data = OptionValue("--data", argc, argv, i)) {
      if (*data == '\0') return Refused("--data needs a folder");
      line.dataDir = data;
    } else if (const char* config = OptionValue("--config", argc, argv, i)) {
      if (*config == '\0') return Refused("--config needs a file");
      line.configFile = config;
    } else if (const char* size = OptionValue("--window", argc, argv, i)) {
      // An empty size has no 'x', so a missing value is refused here too.
      if (!ParseWindowSize(size, line.windowWidth, line.windowHeight)) {
        return Refused(std::string("--window needs a size like 1280x960, not \"") + size + "\"");
      }
    } else if (std::strcmp(arg, "--fullscreen") == 0) {
      line.fullscreen = true;
    } else {
      return Refused(std::string("unknown option ") + arg);
    }
  }
  return line;
}

const char* GameVersion() { return QUINDLE_VERSION; }
