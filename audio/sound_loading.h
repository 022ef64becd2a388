#pragma once
#include "app/game.h"

// One static buffer from a WAV file; target stays kNoSound when it fails.
void LoadSound(AudioDevice& audio, const char* fileName, SoundId& target);
void LoadSounds(Game& game);
void ReleaseSounds(Game& game);
