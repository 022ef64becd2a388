#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_graphics.h"

// A running 64-bit digest of recorded device calls, field by field (never raw
// struct bytes, whose padding is undefined).
class TraceDigest {
 public:
  void AddBytes(const void* data, std::size_t size);
  void AddInt(std::int64_t value) { AddWord(static_cast<std::uint64_t>(value)); }
  void AddFloat(float value);
  void AddMatrix(const Matrix& matrix);
  void AddColor(const ColorValue& color);
  void AddDrawCall(const DrawCall& call);
  void AddSoundCall(const HeadlessAudio::Call& call);
  void EndFrame() { ++frames_; }

  std::string Hex() const;
  int Frames() const { return frames_; }

 private:
  void AddWord(std::uint64_t word);
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
  int frames_ = 0;
};
