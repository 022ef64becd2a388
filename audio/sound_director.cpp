#include "audio/sound_director.h"

// Placeholder until this module is written.
void SoundDirector(Game&) {}
