#pragma once
#include <cstdint>
#include <memory>

#include "platform/audio_device.h"

// The OpenAL Soft device, with the one query the interface does not need.
class OpenAlAudio : public AudioDevice {
 public:
  // Byte offset of the play position inside the buffer's data.
  virtual std::uint32_t GetCurrentPosition(SoundId sound) = 0;
  // Name of the opened output device.
  virtual const char* DeviceName() const = 0;
};

// The same device on OpenAL Soft's loopback output: nothing is mixed, and no
// stream topped up, until Render asks, so the sound's time is the caller's
// (tests drive it and check the samples).
class OpenAlLoopback : public OpenAlAudio {
 public:
  // Mixes the next frames (44.1 kHz, stereo, 16-bit) into stereo, two
  // values a frame, then tops up the streams as the device's own thread would.
  virtual void Render(int frames, std::int16_t* stereo) = 0;
};

// The OpenAL Soft device mixing at 44.1 kHz, or null when no sound device opens.
std::unique_ptr<OpenAlAudio> OpenOpenAlAudio();
// The loopback device, or null when the library has none.
std::unique_ptr<OpenAlLoopback> OpenOpenAlLoopback();

// The OpenAL Soft device mixing 44.1 kHz stereo 16-bit, or a silent device
// when no sound device can be opened.
std::unique_ptr<AudioDevice> CreateOpenAlAudio();
