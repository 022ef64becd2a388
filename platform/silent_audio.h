/*
 * Keeps no state and never makes a buffer: both creating calls answer kNoSound and the queries
 * answer 0, so code written for a real device runs unchanged.
 */
#pragma once
#include "platform/audio_device.h"

// The sound device of a machine without sound: every operation does nothing.
class SilentAudio final : public AudioDevice {
 public:
  SoundId CreateBuffer(const PcmFormat&, const std::uint8_t*, std::size_t) override {
    return kNoSound;
  }
  SoundId DuplicateBuffer(SoundId) override { return kNoSound; }
  void ReleaseBuffer(SoundId) override {}
  void Play(SoundId, bool) override {}
  void Stop(SoundId) override {}
  void SetCurrentPosition(SoundId, std::uint32_t) override {}
  std::uint32_t GetStatus(SoundId) override { return 0; }
  void SetGain(SoundId, float) override {}
  // A value given to SetPrimaryVolume is not kept, so this reads 0 afterwards.
  std::int32_t GetPrimaryVolume() override { return 0; }
  void SetPrimaryVolume(std::int32_t) override {}
  std::int32_t GetPrimaryPan() override { return 0; }
  void SetPrimaryPan(std::int32_t) override {}
};
