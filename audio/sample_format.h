#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio_device.h"

constexpr std::uint16_t kWaveFormatIeeeFloat = 3;

// True when every mixer takes the samples as they are stored: 8- or 16-bit
// integer PCM, one or two channels, a rate.
bool MixerTakesAsStored(std::uint16_t sampleFormat, const PcmFormat& format);

// Makes the samples something every mixer takes: 8- or 16-bit integer PCM,
// one or two channels, whole frames. 24- and 32-bit integer and 32- and
// 64-bit float samples become 16-bit. sampleFormat is the PCM or float tag
// (for an extensible file, its sub-format). False when the format is none
// of these; samples and format are then left as they were.
bool ConvertToMixerFormat(std::uint16_t sampleFormat, PcmFormat& format,
                          std::vector<std::uint8_t>& samples);
