#pragma once
#include "audio/sound_set.h"
#include "platform/audio_device.h"

// One static buffer from a WAV file; target stays kNoSound when it fails.
void LoadSound(AudioDevice& audio, const char* fileName, SoundId& target);
void LoadSounds(AudioDevice& audio, SoundSet& sounds);
void ReleaseSounds(AudioDevice& audio, SoundSet& sounds);
