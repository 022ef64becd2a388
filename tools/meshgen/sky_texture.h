#pragma once
#include <vector>

#include "tools/meshgen/textures.h"

namespace meshgen {

// The painted skies: one texture per dome. u runs once around the horizon, v
// from the zenith (0) to the nadir (1). The play camera sees only a few
// degrees above the horizon and the select camera only the lower half, so
// those bands get most of the texels.
inline constexpr int kSkyTextureWidth = 768;
inline constexpr int kSkyTextureHeight = 384;

// Elevations (degrees) where the texel density changes; the dome's rings
// must pass through them so the mapping stays exact between corners.
inline constexpr float kSkyKnotHigh = 30.0f;
inline constexpr float kSkyKnotLow = -7.5f;

// Texture v of a point at this elevation (degrees), kept half a texel off the
// edges so the repeating sampler never blends zenith and nadir.
float SkyV(float elevationDegrees);

std::vector<TextureFile> SkyTextures();

}  // namespace meshgen
