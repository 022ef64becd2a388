#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tools/imagegen/shapes.h"

namespace imagegen {

// A TrueType font file held in memory.
class Font {
 public:
  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool Load(const std::filesystem::path& path);
  bool Loaded() const { return loaded_; }
  // Font units of the height of a capital letter.
  float CapHeightUnits() const { return capHeightUnits_; }
  const void* Info() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool loaded_ = false;
  float capHeightUnits_ = 1.0f;
};

// How a line of text is set: capital height in pixels, horizontal stretch, extra spacing.
struct TextSetting {
  float capHeight = 24.0f;
  float stretchX = 1.0f;
  float spacing = 0.0f;  // extra pixels between letters
};

// The distance field of a line of text, in pixels, pen start at (0, 0) on the baseline.
class TextShape {
 public:
  TextShape(const Font& font, const std::string& text, TextSetting setting);

  // Ink bounds relative to the pen start (y down; top is negative).
  float InkLeft() const { return inkLeft_; }
  float InkRight() const { return inkRight_; }
  float InkTop() const { return inkTop_; }
  float InkBottom() const { return inkBottom_; }
  float InkWidth() const { return inkRight_ - inkLeft_; }

  // The field with the pen start placed at (x, baseline).
  Field At(float x, float baseline) const;
  // The field with the ink box centred on (cx, cy) (capital height centred, ignoring descenders).
  Field CentredAt(float cx, float cy) const;

 private:
  struct Grid;
  std::shared_ptr<const Grid> grid_;
  float inkLeft_ = 0, inkRight_ = 0, inkTop_ = 0, inkBottom_ = 0;
  float capHeight_ = 0;
};

}  // namespace imagegen
