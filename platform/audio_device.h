#pragma once
#include <cstddef>
#include <cstdint>

using SoundId = std::uint32_t;
constexpr SoundId kNoSound = 0;

constexpr std::uint32_t kSoundStatusPlaying = 1;

struct PcmFormat {
  std::uint16_t formatTag = 1;  // 1: PCM
  std::uint16_t channels = 0;
  std::uint32_t samplesPerSecond = 0;
  std::uint32_t averageBytesPerSecond = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bitsPerSample = 0;
};

// Static sound buffers mixed by the device. With no sound device every
// operation does nothing and CreateBuffer gives kNoSound; operations on
// kNoSound do nothing too.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // A buffer holding a copy of the PCM bytes (8 or 16 bit, mono or stereo, any rate).
  virtual SoundId CreateBuffer(const PcmFormat& format, const std::uint8_t* data,
                               std::size_t bytes) = 0;
  // A buffer whose samples stay in the file and are read as it plays: `bytes`
  // of PCM from `offset` in `fileName` (for the long pieces of music). It
  // plays, stops, rewinds and loops as any other, but cannot be duplicated.
  // kNoSound where the device cannot stream; the caller then hands over the
  // samples whole with CreateBuffer.
  virtual SoundId CreateStreamedBuffer(const PcmFormat& format, const char* fileName,
                                       std::uint64_t offset, std::uint32_t bytes) {
    (void)format;
    (void)fileName;
    (void)offset;
    (void)bytes;
    return kNoSound;
  }
  // A buffer sharing the source's data with its own position, state, volume and pan.
  virtual SoundId DuplicateBuffer(SoundId source) = 0;
  virtual void ReleaseBuffer(SoundId sound) = 0;

  // Starts from the current position; no change on a buffer that plays already.
  virtual void Play(SoundId sound, bool looping) = 0;
  virtual void Stop(SoundId sound) = 0;  // keeps the position
  virtual void SetCurrentPosition(SoundId sound, std::uint32_t byteOffset) = 0;
  virtual std::uint32_t GetStatus(SoundId sound) = 0;  // kSoundStatusPlaying bit
  // The buffer's own loudness, 0 (silent) to 1 (as recorded, the default).
  virtual void SetGain(SoundId sound, float gain) = 0;

  // The primary buffer: volume in hundredths of a decibel (0 full, negative
  // quieter), pan -10000..10000 (0 centre).
  virtual std::int32_t GetPrimaryVolume() = 0;
  virtual void SetPrimaryVolume(std::int32_t volume) = 0;
  virtual std::int32_t GetPrimaryPan() = 0;
  virtual void SetPrimaryPan(std::int32_t pan) = 0;
};
