#include "audio/sound_loading.h"

// Placeholder until this module is written.
void LoadSound(AudioDevice&, const char*, SoundId&) {}
void LoadSounds(Game&) {}
void ReleaseSounds(Game&) {}
