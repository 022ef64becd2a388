#pragma once
#include <vector>

namespace soundgen {

// The four looping pieces, mono at the given rate, not yet normalised.
std::vector<float> TitleMusic(int sampleRate);        // cheerful circus march
std::vector<float> StageSelectMusic(int sampleRate);  // calm
std::vector<float> GameMusic(int sampleRate);         // driving
std::vector<float> ResultMusic(int sampleRate);       // fanfare

}  // namespace soundgen
