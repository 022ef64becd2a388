/*
 * Ties each picture file to the function that paints it. An ImageFile row holds a name, a canvas
 * size, a format and a function pointer; WriteAllImages walks the rows from AllImageFiles, makes a
 * canvas of that size and calls the pointer on it. The painters share one signature so that they
 * fit the pointer, even those that ignore the fonts.
 */
#pragma once
#include <string>
#include <vector>

#include "tools/imagegen/canvas.h"
#include "tools/imagegen/look.h"

namespace imagegen {

// Selects the writer in WriteAllImages: SavePng or SaveBmp24.
enum class FileKind { Png, Bmp24 };

// One picture file of the game and how to paint it.
struct ImageFile {
  std::string name;  // file name under img/
  int width = 0, height = 0;
  FileKind kind = FileKind::Png;
  // Called without a null check, so each row has to set it. A plain function pointer accepts free
  // functions and lambdas without captures, but nothing that carries state.
  void (*paint)(Canvas& canvas, const Fonts& fonts) = nullptr;
};

// Every picture, screen images first.
const std::vector<ImageFile>& AllImageFiles();

// The screen images.
void PaintTitle(Canvas& canvas, const Fonts& fonts);
void PaintUnderline(Canvas& canvas, const Fonts& fonts);
void PaintWhiteOut(Canvas& canvas, const Fonts& fonts);
void PaintBlackOut(Canvas& canvas, const Fonts& fonts);
void PaintArrowLeft(Canvas& canvas, const Fonts& fonts);
void PaintArrowRight(Canvas& canvas, const Fonts& fonts);
void PaintStage1Name(Canvas& canvas, const Fonts& fonts);
void PaintStage2Name(Canvas& canvas, const Fonts& fonts);
void PaintStage3Name(Canvas& canvas, const Fonts& fonts);
void PaintFastestTimeLabel(Canvas& canvas, const Fonts& fonts);
void PaintHighScoreLabel(Canvas& canvas, const Fonts& fonts);
void PaintNewRecord(Canvas& canvas, const Fonts& fonts);
// Ten digits in 16-pixel cells plus a separator from x 160 on. PaintScoreDigits leaves the
// separator out, so its picture can end at x 160.
void PaintClockDigits(Canvas& canvas, const Fonts& fonts);
void PaintScoreDigits(Canvas& canvas, const Fonts& fonts);
// Paints the trim, label, icons and dividers only; the translucent backing is a separate picture,
// from PaintUiBack.
void PaintUiBar(Canvas& canvas, const Fonts& fonts);
void PaintUiBack(Canvas& canvas, const Fonts& fonts);
void PaintStartBanner(Canvas& canvas, const Fonts& fonts);
void PaintGoalBanner(Canvas& canvas, const Fonts& fonts);
void PaintResultTitle(Canvas& canvas, const Fonts& fonts);
void PaintTimeLabel(Canvas& canvas, const Fonts& fonts);
void PaintScoreLabel(Canvas& canvas, const Fonts& fonts);
void PaintRowArrow(Canvas& canvas, const Fonts& fonts);
void PaintPlus(Canvas& canvas, const Fonts& fonts);
void PaintRule(Canvas& canvas, const Fonts& fonts);
void PaintMiniBallIcon(Canvas& canvas, const Fonts& fonts);
void PaintPinIcon(Canvas& canvas, const Fonts& fonts);
void PaintKnifeIcon(Canvas& canvas, const Fonts& fonts);
void PaintSpeedLines(Canvas& canvas, const Fonts& fonts);
void PaintLeaf(Canvas& canvas, const Fonts& fonts);

// The in-world images.
void PaintStartSign(Canvas& canvas, const Fonts& fonts);
void PaintUpSign(Canvas& canvas, const Fonts& fonts);
void PaintSplitBanner(Canvas& canvas, const Fonts& fonts);
void PaintShadow(Canvas& canvas, const Fonts& fonts);
void PaintMiniBallGlow(Canvas& canvas, const Fonts& fonts);
void PaintPinGlow(Canvas& canvas, const Fonts& fonts);
void PaintKnifeGlow(Canvas& canvas, const Fonts& fonts);
void PaintAudience(Canvas& canvas, const Fonts& fonts);
void PaintPanelFrame(Canvas& canvas, const Fonts& fonts);
void PaintQuitQuestion(Canvas& canvas, const Fonts& fonts);
void PaintLetterSheet(Canvas& canvas, const Fonts& fonts);

}  // namespace imagegen
