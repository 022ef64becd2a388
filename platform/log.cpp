#include "platform/log.h"

#include <cstdio>

namespace {
// The log is process-wide like stderr itself; a capture only redirects it.
ScopedLogCapture* activeCapture = nullptr;
}  // namespace

void LogLine(const std::string& message) {
  const std::string line = "quindle: " + message + "\n";
  if (activeCapture != nullptr) {
    activeCapture->text_ += line;
    return;
  }
  std::fputs(line.c_str(), stderr);
}

void LogFileProblem(const std::string& path, const std::string& problem) {
  LogLine(path + ": " + problem);
}

ScopedLogCapture::ScopedLogCapture() { activeCapture = this; }

ScopedLogCapture::~ScopedLogCapture() {
  if (activeCapture == this) activeCapture = nullptr;
}
