#pragma once
#include <string>

// One line per event on stderr: "quindle: <message>". Loaders report a
// missing or broken file through it and the game plays on; nothing is
// logged per frame.
void LogLine(const std::string& message);

// "quindle: <path>: <problem>", the usual shape of a file's log line.
void LogFileProblem(const std::string& path, const std::string& problem);

// While one of these lives, log lines go to its list instead of stderr, so a
// test can check what was reported. Not nested, not thread-safe: tests only.
class ScopedLogCapture {
 public:
  ScopedLogCapture();
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

  const std::string& Text() const { return text_; }  // every captured line, each ending in '\n'
  bool Contains(const std::string& part) const { return text_.find(part) != std::string::npos; }

 private:
  friend void LogLine(const std::string& message);
  std::string text_;
};
