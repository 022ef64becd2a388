#pragma once
#include <AL/al.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Samples read from their file while they play, through a few small OpenAL
// buffers queued on one source and refilled as they are played out, so that
// a long piece of music is never held whole in memory. It plays, pauses,
// rewinds and loops as a source with one static buffer does. Not thread-safe:
// its owner serialises every call, Refill included.
class OpenAlStream {
 public:
  static constexpr int kBuffers = 4;
  static constexpr std::uint32_t kChunkBytes = 16 * 1024;

  OpenAlStream() = default;
  ~OpenAlStream();
  OpenAlStream(const OpenAlStream&) = delete;
  OpenAlStream& operator=(const OpenAlStream&) = delete;

  // `bytes` of PCM at `offset` in the file, played on `source` (the caller's).
  // False, with nothing held, when the file cannot be opened or AL refuses.
  bool Open(const char* fileName, std::uint64_t offset, std::uint32_t bytes, ALenum format,
            std::uint32_t frameBytes, ALsizei rate, ALuint source);

  // No change while it plays already.
  void Play(bool looping);
  void Pause();  // keeps the position
  void SetPosition(std::uint32_t byteOffset);
  bool Playing() const { return playing_; }
  std::uint32_t Position() const;
  // Queues again what has been played out, with the samples that follow;
  // starts the source again if it ran dry while it should play; at the end of
  // a piece that does not loop, stops it back at its start.
  void Refill();

 private:
  bool QueueNext();
  void UnqueueAll();

  std::FILE* file_ = nullptr;
  std::string name_;
  std::uint64_t offset_ = 0;
  std::uint32_t bytes_ = 0;
  ALenum format_ = 0;
  std::uint32_t frameBytes_ = 1;
  ALsizei rate_ = 0;
  ALuint source_ = 0;
  ALuint buffers_[kBuffers] = {};
  ALuint idle_[kBuffers] = {};  // buffers not queued
  int idleCount_ = 0;
  // Where in the samples each queued buffer starts, and its size, oldest first.
  std::uint32_t queuedAt_[kBuffers] = {};
  std::uint32_t queuedBytes_[kBuffers] = {};
  int queued_ = 0;
  std::uint32_t readAt_ = 0;  // where the next chunk starts
  bool looping_ = false;
  bool playing_ = false;
  bool readFailed_ = false;  // reported once
  std::vector<std::uint8_t> chunk_;
};
