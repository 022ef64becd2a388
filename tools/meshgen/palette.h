/*
 * Holds the shared colours as compile-time constants with channels as fractions of 1, so meshes
 * built by separate functions match. The builders hand them to Paint or TexturedPaint, and editing
 * a value recolours each prop that uses it.
 */
#pragma once
#include "tools/meshgen/mesh_builder.h"

// The small toy-box palette every mesh draws from.
namespace meshgen::palette {

inline constexpr Rgb kRed{0.90f, 0.16f, 0.16f};
inline constexpr Rgb kYellow{1.00f, 0.80f, 0.16f};
inline constexpr Rgb kBlue{0.16f, 0.42f, 0.92f};
// Also the base colour under the checker and tent-stripe textures of the house.
inline constexpr Rgb kWhite{0.96f, 0.95f, 0.92f};
inline constexpr Rgb kCream{0.96f, 0.88f, 0.70f};
inline constexpr Rgb kGreen{0.30f, 0.72f, 0.28f};
inline constexpr Rgb kDarkGreen{0.12f, 0.45f, 0.20f};
inline constexpr Rgb kBrown{0.58f, 0.36f, 0.20f};
inline constexpr Rgb kIron{0.26f, 0.27f, 0.31f};
inline constexpr Rgb kSteel{0.62f, 0.64f, 0.70f};
inline constexpr Rgb kSky{0.55f, 0.80f, 1.00f};
inline constexpr Rgb kSkin{1.00f, 0.80f, 0.66f};
inline constexpr Rgb kPurple{0.55f, 0.26f, 0.78f};
inline constexpr Rgb kOrange{1.00f, 0.52f, 0.12f};
inline constexpr Rgb kPink{1.00f, 0.55f, 0.70f};
inline constexpr Rgb kBlack{0.10f, 0.10f, 0.12f};
inline constexpr Rgb kSand{0.88f, 0.78f, 0.56f};

}  // namespace meshgen::palette
