#pragma once
#include <string>
#include <string_view>

// One line per event on stderr: "quindle: <message>". Loaders report a
// missing or broken file through it and the game plays on; nothing is
// logged per frame. A message may carry bytes from a file: it is taken
// whole (NULs included) and written escaped, always as one line.
void LogLine(std::string_view message);

// "quindle: <path>: <problem>", the usual shape of a file's log line.
void LogFileProblem(std::string_view path, std::string_view problem);

// The message as it is written: valid UTF-8 text is kept, and every byte
// that could break the line or reach the terminal as a control (C0 and C1
// controls, DEL, bytes that are not valid UTF-8) becomes \xNN.
std::string EscapedLogText(std::string_view message);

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
  friend void LogLine(std::string_view message);
  std::string text_;
};
