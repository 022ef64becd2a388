#include "platform/sdl/openal_stream.h"

#include <fcntl.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/file_read.h"
#include "platform/log.h"
#include "platform/riff_reader.h"

OpenAlStream::~OpenAlStream() {
  if (source_ != 0) {
    alSourceStop(source_);
    UnqueueAll();
    alDeleteBuffers(kBuffers, buffers_);
  }
  if (file_ != nullptr) std::fclose(file_);
}

bool OpenAlStream::Open(const char* fileName, std::uint64_t offset, std::uint32_t bytes,
                        ALenum format, std::uint32_t frameBytes, ALsizei rate, ALuint source) {
  if (fileName == nullptr || frameBytes == 0 || source == 0) return false;
  // Through the reader: what was a sound file at loading may be a FIFO or a
  // device by now, and the stream must not block on it.
  FileReadResult opened = FileReadResult::Failed;
  int error = 0;
  std::FILE* file = OpenRegularFile(fileName, kMaxRiffFileBytes, opened, &error);
  if (file == nullptr) {
    LogFileProblem(fileName, std::string("cannot be streamed (") + FileReadProblem(opened, error) + ")");
    return false;
  }
  // Asks the system to read the samples in now, in the background, so that
  // the reads while it plays come from memory, not the disk.
  posix_fadvise(fileno(file), static_cast<off_t>(offset), static_cast<off_t>(bytes), POSIX_FADV_WILLNEED);
  alGetError();
  alGenBuffers(kBuffers, buffers_);
  if (alGetError() != AL_NO_ERROR) {
    std::fclose(file);
    return false;
  }
  file_ = file;
  name_ = fileName;
  offset_ = offset;
  bytes_ = bytes / frameBytes * frameBytes;  // whole sample frames only
  format_ = format;
  frameBytes_ = frameBytes;
  rate_ = rate;
  source_ = source;
  for (int i = 0; i < kBuffers; ++i) idle_[i] = buffers_[i];
  idleCount_ = kBuffers;
  chunk_.resize(kChunkBytes);
  return true;
}

bool OpenAlStream::QueueNext() {
  if (idleCount_ == 0) return false;
  if (readAt_ >= bytes_) {
    if (!looping_ || bytes_ == 0) return false;
    readAt_ = 0;
  }
  const std::uint32_t want = std::min(kChunkBytes / frameBytes_ * frameBytes_, bytes_ - readAt_);
  std::size_t got = 0;
  if (std::fseek(file_, static_cast<long>(offset_ + readAt_), SEEK_SET) == 0) {
    got = std::fread(chunk_.data(), 1, want, file_);
  }
  if (got < want) {
    // What cannot be read plays as silence, as a short read does at loading.
    if (!readFailed_) LogFileProblem(name_.c_str(), "cannot be read to its end while it plays");
    readFailed_ = true;
    const bool eightBit = format_ == AL_FORMAT_MONO8 || format_ == AL_FORMAT_STEREO8;
    const std::uint8_t silence = eightBit ? 0x80 : 0;
    std::memset(chunk_.data() + got, silence, want - got);
  }
  const ALuint buffer = idle_[--idleCount_];
  alBufferData(buffer, format_, chunk_.data(), static_cast<ALsizei>(want), rate_);
  alSourceQueueBuffers(source_, 1, &buffer);
  queuedAt_[queued_] = readAt_;
  queuedBytes_[queued_] = want;
  ++queued_;
  readAt_ += want;
  return true;
}

void OpenAlStream::UnqueueAll() {
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  while (processed-- > 0 && queued_ > 0) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source_, 1, &buffer);
    idle_[idleCount_++] = buffer;
    std::copy(queuedAt_ + 1, queuedAt_ + queued_, queuedAt_);
    std::copy(queuedBytes_ + 1, queuedBytes_ + queued_, queuedBytes_);
    --queued_;
  }
}

void OpenAlStream::Refill() {
  if (source_ == 0) return;
  UnqueueAll();
  if (!playing_) return;
  while (QueueNext()) {
  }
  ALint state = AL_INITIAL;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING) return;
  if (queued_ > 0) {
    alSourcePlay(source_);  // it ran dry: on from what is queued
    return;
  }
  // The end of a piece that does not loop: a later play starts it over.
  playing_ = false;
  readAt_ = 0;
}

void OpenAlStream::Play(bool looping) {
  if (source_ == 0 || playing_) return;
  looping_ = looping;
  playing_ = true;
  while (QueueNext()) {
  }
  if (queued_ == 0) {
    playing_ = false;  // nothing to play
    return;
  }
  alSourcePlay(source_);  // a paused source goes on where it was
}

void OpenAlStream::Pause() {
  if (source_ == 0 || !playing_) return;
  alSourcePause(source_);
  playing_ = false;
}

void OpenAlStream::SetPosition(std::uint32_t byteOffset) {
  if (source_ == 0) return;
  const std::uint32_t at = std::min(byteOffset, bytes_) / frameBytes_ * frameBytes_;
  if (!playing_ && queued_ == 0 && readAt_ == at) return;  // there already
  alSourceStop(source_);
  UnqueueAll();
  readAt_ = at;
  if (!playing_) return;
  while (QueueNext()) {
  }
  if (queued_ > 0) alSourcePlay(source_);
}

std::uint32_t OpenAlStream::Position() const {
  if (source_ == 0 || queued_ == 0) return readAt_ >= bytes_ ? 0 : readAt_;
  ALint offset = 0;
  alGetSourcei(source_, AL_BYTE_OFFSET, &offset);
  std::uint32_t left = offset > 0 ? static_cast<std::uint32_t>(offset) : 0;
  for (int i = 0; i < queued_; ++i) {
    if (left < queuedBytes_[i]) return queuedAt_[i] + left;
    left -= queuedBytes_[i];
  }
  return readAt_ >= bytes_ ? 0 : readAt_;
}
