#pragma once
#include <string>

#include "game/settings.h"

// A volume step 0..10 as a linear gain: each step down is about 3 dB quieter, 0 is silent.
float VolumeGain(int volume);
// "1280x960" -> 1280, 960. False for anything else or a size out of reason.
bool ParseWindowSize(const std::string& text, int& width, int& height);
