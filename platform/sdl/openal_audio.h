#pragma once
#include <memory>

#include "platform/audio_device.h"

// The OpenAL Soft device mixing 44.1 kHz stereo 16-bit, or a silent device
// when no sound device can be opened.
std::unique_ptr<AudioDevice> CreateOpenAlAudio();
