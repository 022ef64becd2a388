/*
 * Paints three sky panoramas from style records holding colours, sun, clouds, stars and skyline.
 * Rows map to elevation through a piecewise-linear curve, and the same curve run the other way
 * gives the dome its v, so both directions have to agree. Each texel is shaded back to front:
 * gradient, glow, sun, stars, clouds, land, then the sea of clouds, each blended over the colour
 * so far. Variation comes from an integer hash of the style's seed, so a texel depends on no
 * other.
 */
#include "tools/meshgen/sky_texture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/meshgen/mesh_builder.h"

namespace meshgen {

namespace {

struct SkyStop {
  float elevation;  // degrees
  Rgb colour;
};

// A row of shapes standing on the horizon, as a height in degrees per azimuth.
enum class Skyline { None, Tents, Forest, Hills };

struct SkyStyle {
  std::string name;
  std::vector<SkyStop> stops;  // from low to high elevation
  Rgb cloudLit, cloudShade;
  float cloudCover;             // noise level where clouds begin; higher is fewer
  float cloudLow, cloudHigh;    // elevation band holding the clouds
  Rgb glow;                     // low sun glow colour
  float glowStrength;
  float sunAzimuth, sunElevation, sunRadius;  // degrees; radius 0 hides the disc
  Rgb sun;
  int stars;
  Skyline skyline;
  Rgb farLand, nearLand;
  bool cloudSea;                // below the horizon, a sea of clouds (the select screen looks down)
  unsigned seed;
};

// Piecewise-linear elevation to v: (90, 0), (knot high, kVHigh), (knot low, kVLow), (-90, 1).
constexpr float kVHigh = 0.25f;
// With 384 rows this gives about 0.26 degrees per row between the knots, against 0.63 above and
// 0.57 below them.
constexpr float kVLow = 0.62f;

// Elevation 0 lands at 0.25 + 0.37 * 30 / 37.5 = 0.546. ElevationOfV inverts this branch by
// branch, so change the two together.
float VOfElevation(float e) {
  if (e >= kSkyKnotHigh) return kVHigh * (90.0f - e) / (90.0f - kSkyKnotHigh);
  if (e >= kSkyKnotLow) return kVHigh + (kVLow - kVHigh) * (kSkyKnotHigh - e) / (kSkyKnotHigh - kSkyKnotLow);
  return kVLow + (1.0f - kVLow) * (kSkyKnotLow - e) / (kSkyKnotLow + 90.0f);
}

float ElevationOfV(float v) {
  if (v <= kVHigh) return 90.0f - v / kVHigh * (90.0f - kSkyKnotHigh);
  if (v <= kVLow) return kSkyKnotHigh - (v - kVHigh) / (kVLow - kVHigh) * (kSkyKnotHigh - kSkyKnotLow);
  return kSkyKnotLow - (v - kVLow) / (1.0f - kVLow) * (kSkyKnotLow + 90.0f);
}

// The edges may come in falling order, which flips the ramp: Smooth(-3, -12, -7.5) is 0.5. They
// must differ, or this divides by zero.
float Smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Unsigned arithmetic wraps, so negative cells are fine and equal inputs give equal values, from 0
// to 1 inclusive.
float Hash(int x, int y, unsigned seed) {
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

// Value noise that repeats every periodX cells along x, so the dome has no seam.
float PeriodicNoise(float x, float y, int periodX, unsigned seed) {
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
  // A C++ remainder keeps the sign of cx, so the second wrap is what brings cell -1 of 8 to 7.
  auto at = [&](int cx, int cy) { return Hash(((cx % periodX) + periodX) % periodX, cy, seed); };
  // Eased weights are flat at the cell borders, which keeps creases from showing along the grid.
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * sx;
  const float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * sx;
  return top + (bottom - top) * sy;
}

// Fractal noise over a flat layer seen along the direction (azimuth, elevation)
// at distance 1 above or below the eye, so clouds flatten toward the horizon.
// Octaves finer than a texel fade out instead of sparkling.
float LayerNoise(float azimuthDegrees, float elevationDegrees, float texelDegrees, float cellsPerUnit,
                 unsigned seed) {
  const float e = std::fabs(elevationDegrees) * 0.0174533f;
  // Level distance to where the view ray meets the layer. It is infinite at elevation 0, so
  // callers ask only above cloudLow (2 or more) or below -3.
  const float reach = std::cos(e) / std::sin(e);
  const float a = azimuthDegrees * 0.0174533f;
  // Cells crossed by one texel: reach changes by 1 + reach squared per radian. At 10 degrees, with
  // 0.26 degree texels and 0.45 cells per unit, that is about 0.07, doubling to 1.1 by the fifth
  // octave, which is then gone.
  const float footprint = (1.0f + reach * reach) * texelDegrees * 0.0174533f * cellsPerUnit;
  float sum = 0.0f, amplitude = 0.5f, norm = 0.0f, scale = cellsPerUnit, cellsPerTexel = footprint;
  constexpr int kNoRepeat = 1 << 20;
  for (int octave = 0; octave < 5; ++octave) {
    const float keep = 1.0f - Smooth(0.25f, 1.0f, cellsPerTexel);
    const float n = PeriodicNoise(reach * std::sin(a) * scale + 500.0f, reach * std::cos(a) * scale + 500.0f,
                                  kNoRepeat, seed + static_cast<unsigned>(octave));
    // A faded octave gives way to its mean of 0.5, so the cloud thresholds still fit near the
    // horizon.
    sum += amplitude * (keep * n + (1.0f - keep) * 0.5f);
    norm += amplitude;
    amplitude *= 0.5f;
    scale *= 2.0f;
    cellsPerTexel *= 2.0f;
  }
  return sum / norm;
}

// Stops must be non-empty and rising. Outside their range the end colours hold.
Rgb Gradient(const std::vector<SkyStop>& stops, float elevation) {
  if (elevation <= stops.front().elevation) return stops.front().colour;
  for (size_t i = 1; i < stops.size(); ++i) {
    if (elevation <= stops[i].elevation) {
      return Mix(stops[i - 1].colour, stops[i].colour,
                 Smooth(stops[i - 1].elevation, stops[i].elevation, elevation));
    }
  }
  return stops.back().colour;
}

// Shorter way round the circle: 350 and 10 are 20 apart, not 340. Both angles must lie within 0 to
// 360.
float AzimuthGap(float a, float b) {
  const float d = std::fabs(a - b);
  return std::min(d, 360.0f - d);
}

// Heights of the far and near horizon rows at azimuth a (degrees).
struct LandHeights {
  // At the nadir a row covers nothing, so this stands for no land.
  float far = -90.0f;
  float near = -90.0f;
};

// One tree per slot, shifted at random inside it, as a triangle: height 2 has half width 0.7 and
// is still 1 high at 0.35 from its centre. Between trees the result stays -90, so the caller's
// floor height wins.
float Conifers(float a, float spacing, float minH, float maxH, unsigned seed) {
  float h = -90.0f;
  const int count = static_cast<int>(360.0f / spacing);
  for (int i = 0; i < count; ++i) {
    const float centre = (static_cast<float>(i) + Hash(i, 1, seed)) * spacing;
    const float height = minH + (maxH - minH) * Hash(i, 2, seed);
    const float halfWidth = height * 0.35f;
    const float gap = AzimuthGap(a, centre);
    if (gap < halfWidth) h = std::max(h, height * (1.0f - gap / halfWidth));
  }
  return h;
}

LandHeights Land(const SkyStyle& s, float a) {
  LandHeights land;
  switch (s.skyline) {
    case Skyline::None:
      break;
    case Skyline::Tents:
      for (int i = 0; i < 9; ++i) {
        // Centres stay within 15 to 345, so no tent straddles azimuth 0 and the flag can use a
        // plain signed difference.
        const float centre = 15.0f + 40.0f * static_cast<float>(i) + 10.0f * Hash(i, 3, s.seed);
        const float half = 2.5f + 1.5f * Hash(i, 4, s.seed);
        const float wall = 0.6f + 0.3f * Hash(i, 5, s.seed), peak = wall + 0.9f + 0.5f * Hash(i, 6, s.seed);
        const float gap = AzimuthGap(a, centre);
        // The roof falls from peak to wall height at the edge, where the outline drops straight
        // down.
        if (gap < half) land.far = std::max(land.far, wall + (peak - wall) * (1.0f - gap / half));
        if (gap < 0.08f) land.far = std::max(land.far, peak + 0.7f);  // mast
        const float along = a - centre;
        if (along > 0.0f && along < 0.6f) land.far = std::max(land.far, peak + 0.7f - along * 0.4f);  // flag
      }
      // The sine makes 15 whole waves around the horizon, so the ground meets itself at azimuth 0.
      // The other skylines' waves also come out whole; keep that when changing a factor.
      land.near = 0.25f + 0.2f * std::sin(a * 0.0872665f * 3.0f);
      break;
    case Skyline::Forest:
      land.far = std::max(0.5f + 0.4f * std::sin(a * 0.0349066f * 2.0f), Conifers(a, 0.7f, 1.0f, 2.6f, s.seed));
      land.near = std::max(0.2f, Conifers(a, 1.5f, 0.6f, 2.2f, s.seed + 7u));
      break;
    case Skyline::Hills:
      land.far = 1.2f + 0.8f * std::sin(a * 0.0349066f * 3.0f + 1.0f) + 0.4f * std::sin(a * 0.0349066f * 7.0f);
      land.near = 0.2f + 0.6f * std::sin(a * 0.0349066f * 5.0f + 2.0f) + 0.3f * std::sin(a * 0.0349066f * 11.0f);
      break;
  }
  return land;
}

Rgb SkyPixel(const SkyStyle& s, float u, float elevation, float texelDegrees) {
  const float azimuth = u * 360.0f;
  Rgb c = Gradient(s.stops, elevation);
  // Warm light around the low sun.
  const float sunGap = AzimuthGap(azimuth, s.sunAzimuth);
  // The glow spreads wide and low: it falls to 1/e about 47 degrees sideways but 7.7 degrees up or
  // down.
  const float glow = s.glowStrength * std::exp(-(sunGap * sunGap) / 2200.0f -
                                               (elevation - s.sunElevation) * (elevation - s.sunElevation) / 60.0f);
  c = Mix(c, s.glow, std::min(glow, 1.0f));
  if (s.sunRadius > 0.0f) {
    // A degree of azimuth shrinks with the cosine of elevation; without this the disc would look
    // squeezed on the dome.
    const float dx = sunGap * std::cos(elevation * 0.0174533f), dy = elevation - s.sunElevation;
    const float d = std::sqrt(dx * dx + dy * dy);
    c = Mix(c, s.sun, 1.0f - Smooth(s.sunRadius - texelDegrees, s.sunRadius + texelDegrees, d));
  }
  // A few early stars high up.
  for (int i = 0; i < s.stars; ++i) {
    const float starU = Hash(i, 5, s.seed), starE = 42.0f + 36.0f * Hash(i, 6, s.seed);
    const float dx = AzimuthGap(azimuth, starU * 360.0f) * std::cos(elevation * 0.0174533f);
    const float dy = elevation - starE;
    // Measured in texels, so stars keep their size in the image whatever the row density.
    const float d2 = (dx * dx + dy * dy) / (texelDegrees * texelDegrees);
    // Two texels out the star is down to 2 percent, so the cut-off does not show. Stars below 60
    // degrees dim toward the horizon.
    if (d2 < 4.0f) c = Mix(c, {1.0f, 1.0f, 0.92f}, std::exp(-d2) * Smooth(40.0f, 60.0f, starE));
  }
  // Soft clouds on a layer above, thinning out toward the zenith.
  if (elevation > s.cloudLow) {
    const float n = LayerNoise(azimuth, elevation, texelDegrees, 0.45f, s.seed);
    // For the clear sky this fades clouds in from 2 to 6 degrees and out from 50 to 70.
    const float band = Smooth(s.cloudLow, s.cloudLow + 4.0f, elevation) * (1.0f - Smooth(s.cloudHigh - 20.0f, s.cloudHigh, elevation));
    const float density = Smooth(s.cloudCover, s.cloudCover + 0.14f, n) * band;
    // Denser noise is lit more, so edges take the shade colour and cores the bright one.
    const Rgb cloud = Mix(s.cloudShade, s.cloudLit, Smooth(s.cloudCover, s.cloudCover + 0.25f, n + 0.04f));
    c = Mix(c, cloud, density * 0.94f);
  }
  // Distant land on the horizon, the far row paler with haze.
  const LandHeights land = Land(s, azimuth);
  const float farCover = 1.0f - Smooth(land.far - texelDegrees * 0.5f, land.far + texelDegrees * 0.5f, elevation);
  // The far row takes up to a quarter of the sky already painted behind it, most at its crest and
  // none below -2.
  c = Mix(c, Mix(s.farLand, c, Smooth(-2.0f, land.far, elevation) * 0.25f), farCover);
  const float nearCover = 1.0f - Smooth(land.near - texelDegrees * 0.5f, land.near + texelDegrees * 0.5f, elevation);
  c = Mix(c, s.nearLand, nearCover);
  if (s.cloudSea && elevation < -3.0f) {
    const float n = LayerNoise(azimuth, elevation, texelDegrees, 3.0f, s.seed + 99u);
    const Rgb puff = Mix(s.cloudShade, s.cloudLit, Smooth(0.48f, 0.72f, n));
    const Rgb sea = Mix(Gradient(s.stops, -90.0f), puff, Smooth(0.40f, 0.55f, n));
    // Falling edges: the sea starts at -3 and hides the land completely from -12 down.
    c = Mix(c, sea, Smooth(-3.0f, -12.0f, elevation));
  }
  return c;
}

unsigned char Byte(float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

TextureFile Paint(const SkyStyle& s) {
  TextureFile t{s.name, kSkyTextureWidth, kSkyTextureHeight, {}};
  t.rgba.reserve(static_cast<size_t>(t.width * t.height * 4));
  const float rows = static_cast<float>(t.height);
  for (int y = 0; y < t.height; ++y) {
    const float elevation = ElevationOfV((static_cast<float>(y) + 0.5f) / rows);
    // Row height in degrees, which differs between the bands; it sets the softness of the edges
    // and the star size.
    const float texelDegrees = std::fabs(ElevationOfV(static_cast<float>(y) / rows) -
                                         ElevationOfV(static_cast<float>(y + 1) / rows));
    for (int x = 0; x < t.width; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(t.width);
      const Rgb c = SkyPixel(s, u, elevation, texelDegrees);
      t.rgba.insert(t.rgba.end(), {Byte(c.r), Byte(c.g), Byte(c.b), 255});
    }
  }
  return t;
}

// Clear blue day: the select screen and the third stage. The select camera
// looks down on the lower half, which is a sea of clouds.
SkyStyle ClearDay() {
  SkyStyle s;
  s.name = "sky_clear.png";
  // The -90 stop also colours the gaps between the puffs of the cloud sea.
  s.stops = {{-90, {0.56f, 0.76f, 0.98f}}, {-8, {0.80f, 0.92f, 1.0f}}, {0, {0.88f, 0.96f, 1.0f}},
             {6, {0.66f, 0.86f, 1.0f}}, {20, {0.45f, 0.72f, 0.99f}}, {50, {0.30f, 0.58f, 0.96f}},
             {90, {0.22f, 0.48f, 0.92f}}};
  s.cloudLit = {1.0f, 1.0f, 1.0f};
  s.cloudShade = {0.80f, 0.88f, 0.98f};
  s.cloudCover = 0.54f;
  s.cloudLow = 2.0f;
  s.cloudHigh = 70.0f;
  s.glow = {1.0f, 0.98f, 0.88f};
  s.glowStrength = 0.3f;
  s.sunAzimuth = 130.0f;
  s.sunElevation = 24.0f;
  s.sunRadius = 2.2f;
  s.sun = {1.0f, 0.99f, 0.9f};
  s.stars = 0;
  s.skyline = Skyline::Hills;
  s.farLand = {0.62f, 0.78f, 0.84f};
  s.nearLand = {0.46f, 0.70f, 0.54f};
  s.cloudSea = true;
  s.seed = 11u;
  return s;
}

// Circus at dusk: golden horizon, pink and lavender above, first stars, and
// the big tops of the fair on the skyline.
SkyStyle CircusDusk() {
  SkyStyle s;
  s.name = "sky_dusk.png";
  // No stop is needed below -8, because the near row covers everything under the horizon.
  s.stops = {{-8, {0.86f, 0.56f, 0.56f}}, {0, {1.0f, 0.82f, 0.50f}}, {3, {1.0f, 0.70f, 0.50f}},
             {8, {0.98f, 0.58f, 0.60f}}, {20, {0.84f, 0.50f, 0.74f}}, {45, {0.60f, 0.42f, 0.82f}},
             {90, {0.38f, 0.32f, 0.72f}}};
  s.cloudLit = {1.0f, 0.84f, 0.74f};
  s.cloudShade = {0.86f, 0.56f, 0.68f};
  s.cloudCover = 0.56f;
  s.cloudLow = 2.5f;
  s.cloudHigh = 50.0f;
  s.glow = {1.0f, 0.92f, 0.58f};
  s.glowStrength = 0.8f;
  s.sunAzimuth = 250.0f;
  // With radius 1.8 the disc reaches down to -0.6, so the skyline cuts off its foot.
  s.sunElevation = 1.2f;
  s.sunRadius = 1.8f;
  s.sun = {1.0f, 0.96f, 0.74f};
  s.stars = 40;
  s.skyline = Skyline::Tents;
  s.farLand = {0.62f, 0.40f, 0.62f};
  s.nearLand = {0.50f, 0.32f, 0.52f};
  s.cloudSea = false;
  s.seed = 23u;
  return s;
}

// Forest morning: pale warm haze over a tree line, fresh blue above.
SkyStyle ForestMorning() {
  SkyStyle s;
  s.name = "sky_morning.png";
  s.stops = {{-8, {0.86f, 0.92f, 0.76f}}, {0, {1.0f, 0.97f, 0.82f}}, {4, {0.86f, 0.95f, 0.90f}},
             {12, {0.66f, 0.88f, 0.97f}}, {40, {0.46f, 0.74f, 0.96f}}, {90, {0.34f, 0.62f, 0.94f}}};
  s.cloudLit = {1.0f, 1.0f, 0.97f};
  s.cloudShade = {0.84f, 0.90f, 0.92f};
  s.cloudCover = 0.58f;
  s.cloudLow = 3.0f;
  s.cloudHigh = 60.0f;
  s.glow = {1.0f, 0.97f, 0.78f};
  s.glowStrength = 0.7f;
  s.sunAzimuth = 60.0f;
  s.sunElevation = 7.0f;
  s.sunRadius = 2.0f;
  s.sun = {1.0f, 1.0f, 0.88f};
  s.stars = 0;
  s.skyline = Skyline::Forest;
  s.farLand = {0.50f, 0.70f, 0.58f};
  s.nearLand = {0.24f, 0.50f, 0.30f};
  s.cloudSea = false;
  s.seed = 37u;
  return s;
}

}  // namespace

float SkyV(float elevationDegrees) {
  // At 384 rows the zenith gets v 0.0013 instead of 0, the centre of the first row.
  const float half = 0.5f / static_cast<float>(kSkyTextureHeight);
  return std::clamp(VOfElevation(elevationDegrees), half, 1.0f - half);
}

std::vector<TextureFile> SkyTextures() { return {Paint(ClearDay()), Paint(CircusDusk()), Paint(ForestMorning())}; }

}  // namespace meshgen
