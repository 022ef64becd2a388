#include "platform/sdl/openal_audio.h"

#include "platform/silent_audio.h"

// Placeholder until the OpenAL device is written.
std::unique_ptr<AudioDevice> CreateOpenAlAudio() { return std::make_unique<SilentAudio>(); }
