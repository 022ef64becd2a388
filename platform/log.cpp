#include "platform/log.h"

#include <cstdint>
#include <cstdio>

namespace {
// The log is process-wide like stderr itself; a capture only redirects it.
ScopedLogCapture* activeCapture = nullptr;

// Length of the well-formed UTF-8 sequence at the start of bytes, 0 when it
// is not one (a stray continuation byte, a cut sequence, an overlong form, a
// surrogate, or past U+10FFFF). value gets the code point.
std::size_t Utf8Sequence(std::string_view bytes, std::uint32_t& value) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
  const std::uint8_t lead = byte(0);
  std::size_t length = 0;
  std::uint32_t lowest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1Fu;
    lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0Fu;
    lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07u;
    lowest = 0x10000;
  } else {
    return 0;
  }
  if (bytes.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) return 0;
    value = (value << 6) | (byte(i) & 0x3Fu);
  }
  if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  return length;
}

void AppendEscaped(std::uint8_t byte, std::string& out) {
  constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0Fu];
}
}  // namespace

std::string EscapedLogText(std::string_view message) {
  std::string out;
  out.reserve(message.size());
  std::size_t at = 0;
  while (at < message.size()) {
    const auto byte = static_cast<std::uint8_t>(message[at]);
    if (byte < 0x80) {
      if (byte < 0x20 || byte == 0x7F) {
        AppendEscaped(byte, out);
      } else {
        out += static_cast<char>(byte);
      }
      ++at;
      continue;
    }
    std::uint32_t value = 0;
    const std::size_t length = Utf8Sequence(message.substr(at), value);
    // C1 controls are valid UTF-8, and terminals still act on them.
    if (length == 0 || (value >= 0x80 && value <= 0x9F)) {
      const std::size_t bad = length == 0 ? 1 : length;
      for (std::size_t i = 0; i < bad; ++i) {
        AppendEscaped(static_cast<std::uint8_t>(message[at + i]), out);
      }
      at += bad;
      continue;
    }
    out.append(message.substr(at, length));
    at += length;
  }
  return out;
}

void LogLine(std::string_view message) {
  const std::string line = "quindle: " + EscapedLogText(message) + "\n";
  if (activeCapture != nullptr) {
    activeCapture->text_ += line;
    return;
  }
  // One write of the whole line, so that lines of two threads do not mix.
  std::fwrite(line.data(), 1, line.size(), stderr);
}

void LogFileProblem(std::string_view path, std::string_view problem) {
  std::string message;
  message.reserve(path.size() + 2 + problem.size());
  message.append(path).append(": ").append(problem);
  LogLine(message);
}

ScopedLogCapture::ScopedLogCapture() { activeCapture = this; }

ScopedLogCapture::~ScopedLogCapture() {
  if (activeCapture == this) activeCapture = nullptr;
}
