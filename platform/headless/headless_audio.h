#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio_device.h"

// A sound device that mixes nothing and records every call, for tests.
class HeadlessAudio final : public AudioDevice {
 public:
  struct Call {
    enum class Op : std::int32_t { Create, Duplicate, Release, Play, Stop, SetPosition, GetStatus };
    Op op = Op::Create;
    SoundId sound = kNoSound;
    bool looping = false;
    std::uint32_t value = 0;
  };
  struct Buffer {
    bool live = false;
    bool playing = false;
    bool looping = false;
    std::uint32_t position = 0;
    std::uint32_t bytes = 0;
    PcmFormat format;
    SoundId dataOwner = kNoSound;  // the buffer whose bytes it shares
    float gain = 1.0f;  // kept, not recorded as a call: the trace is the same at full volume
  };

  std::vector<Call> calls;  // every call since the last ClearCalls
  std::int32_t primaryVolume = 0;
  std::int32_t primaryPan = 0;

  void ClearCalls() { calls.clear(); }
  const Buffer* Find(SoundId sound) const;
  // Ends a once-played sound as if it had reached its end.
  void FinishPlaying(SoundId sound);
  // Count of recorded calls of one kind on one buffer.
  int CountCalls(Call::Op op, SoundId sound) const;

  SoundId CreateBuffer(const PcmFormat& format, const std::uint8_t* data,
                       std::size_t bytes) override;
  SoundId DuplicateBuffer(SoundId source) override;
  void ReleaseBuffer(SoundId sound) override;
  void Play(SoundId sound, bool looping) override;
  void Stop(SoundId sound) override;
  void SetCurrentPosition(SoundId sound, std::uint32_t byteOffset) override;
  void SetGain(SoundId sound, float gain) override;
  std::uint32_t GetStatus(SoundId sound) override;
  std::int32_t GetPrimaryVolume() override { return primaryVolume; }
  void SetPrimaryVolume(std::int32_t volume) override { primaryVolume = volume; }
  std::int32_t GetPrimaryPan() override { return primaryPan; }
  void SetPrimaryPan(std::int32_t pan) override { primaryPan = pan; }

 private:
  Buffer* FindMutable(SoundId sound);
  std::vector<Buffer> buffers_;  // index = id - 1
};
