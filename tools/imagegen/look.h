#pragma once
#include <string>

#include "tools/imagegen/shapes.h"
#include "tools/imagegen/text.h"

namespace imagegen {

// The fonts the pictures are lettered with.
struct Fonts {
  Font bold;
  Font condensed;
  Font mono;      // the panels' letters, one advance for all
  Font japanese;  // the quit question
  bool Load();
};

// Lettering that reads over any scene: drop shadow, dark outline, light rim, gradient fill.
struct TextLook {
  Paint fill;
  float rim = 0.0f;
  Colour rimColour{1, 1, 1, 1};
  float outline = 3.0f;
  Colour outlineColour{};
  float shadowDx = 2.0f, shadowDy = 3.0f;
  float shadowAlpha = 0.5f;
  // A soft white shine over the letters above this y (none when NaN-free default 0 and gloss false).
  bool gloss = false;
  float glossY = 0.0f;
};

void DrawText(Canvas& canvas, const Field& text, const TextLook& look, PixelBox box = {});

// Fill in the standard look: gradient fill over the capital height at the given baseline.
TextLook StandardLook(Colour top, Colour bottom, float baseline, float capHeight, float outline = 3.0f,
                      float rim = 0.0f);

// Sets a line to fit `maxWidth`, first narrowing the letters (down to 80 %), then shrinking them.
TextShape FitText(const Font& font, const std::string& text, float capHeight, float maxWidth, float spacing = 0.0f);

// Deterministic pseudo-random numbers for scattered details.
class Rng {
 public:
  explicit Rng(unsigned seed) : state_(seed ? seed : 1u) {}
  unsigned Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [lo, hi).
  float Range(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Next() % 1000000u) / 1000000.0f; }

 private:
  unsigned state_;
};

}  // namespace imagegen
