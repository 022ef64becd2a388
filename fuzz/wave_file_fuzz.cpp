// The WAV reader and the conversion to what the mixer plays.
#include "audio/sound_loading.h"
#include "fuzz/fuzz_scratch.h"
#include "platform/headless/headless_audio.h"
#include "platform/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::EnterScratchFolder();
  fuzz::WriteInput("data/sound/fuzz.WAV", data, size);
  ScopedLogCapture quiet;
  HeadlessAudio audio;
  SoundId sound = kNoSound;
  LoadSound(audio, "data/sound/fuzz.WAV", sound);
  if (sound != kNoSound) {
    const HeadlessAudio::Buffer* buffer = audio.Find(sound);
    const PcmFormat& format = buffer->format;
    // Whatever reaches the device is playable: PCM, 8 or 16 bits, whole frames.
    if (format.formatTag != 1 || (format.bitsPerSample != 8 && format.bitsPerSample != 16) ||
        format.blockAlign == 0 || buffer->bytes % format.blockAlign != 0) {
      std::abort();
    }
  }
  return 0;
}
