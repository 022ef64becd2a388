#pragma once
#include <vector>

namespace soundgen {

// The sound effects, mono at the given rate, not yet normalised.
std::vector<float> JumpEffect(int sampleRate);       // a springy hop
std::vector<float> HighJumpEffect(int sampleRate);   // a long, fluttering rise (winged ball)
std::vector<float> PickUpEffect(int sampleRate);     // a two-note chime
std::vector<float> WallBreakEffect(int sampleRate);  // a crunchy crash with falling debris

}  // namespace soundgen
