/*
 * Builds the game's picture files: a table pairs each file name with a pixel size, a format and
 * the function that paints it, and a loop runs down that table. The fonts are loaded once, before
 * the output folder is made, and are then shared read-only by the painters. Each entry gets a
 * canvas of its own, is painted and is then saved. The first failed save ends the run, so pictures
 * written before it stay on disk.
 */
#include "tools/imagegen/imagegen.h"

#include <system_error>

#include "tools/imagegen/app_icon.h"
#include "tools/imagegen/images.h"

namespace imagegen {

// A new picture needs a row here and a painter with the matching signature. The size must suit the
// coordinates written into the painter: PaintClockDigits puts its separator at x 160 to 172, so
// num.png has to be wider than the 160 pixels of score_num.png.
const std::vector<ImageFile>& AllImageFiles() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The last row wraps PaintAppIcon, which is called without fonts, in a lambda; having no
  // captures, it converts to the plain function pointer in ImageFile.
  static const std::vector<ImageFile> files = {
      {"title.png", 1024, 512, FileKind::Png, PaintTitle},
      {"under.png", 256, 32, FileKind::Png, PaintUnderline},
      {"white_out.png", 2, 2, FileKind::Png, PaintWhiteOut},
      {"ss_left.png", 64, 64, FileKind::Png, PaintArrowLeft},
      {"ss_right.png", 64, 64, FileKind::Png, PaintArrowRight},
      {"stage1.png", 256, 64, FileKind::Png, PaintStage1Name},
      {"stage2.png", 256, 64, FileKind::Png, PaintStage2Name},
      {"stage3.png", 256, 64, FileKind::Png, PaintStage3Name},
      {"fastest_time.png", 256, 64, FileKind::Png, PaintFastestTimeLabel},
      {"high_score.png", 256, 64, FileKind::Png, PaintHighScoreLabel},
      {"new_rec.png", 256, 64, FileKind::Png, PaintNewRecord},
      {"num.png", 176, 32, FileKind::Png, PaintClockDigits},
      {"score_num.png", 160, 32, FileKind::Png, PaintScoreDigits},
      {"black_out.png", 2, 2, FileKind::Png, PaintBlackOut},
      {"dash.png", 1024, 1024, FileKind::Png, PaintSpeedLines},
      {"ui.png", 1024, 64, FileKind::Png, PaintUiBar},
      {"ui_back.png", 1024, 64, FileKind::Png, PaintUiBack},
      {"start.png", 256, 64, FileKind::Png, PaintStartBanner},
      {"Goal.png", 256, 64, FileKind::Png, PaintGoalBanner},
      {"result.png", 256, 64, FileKind::Png, PaintResultTitle},
      {"time.png", 128, 32, FileKind::Png, PaintTimeLabel},
      {"mini_ball.png", 64, 64, FileKind::Png, PaintMiniBallIcon},
      {"pin.png", 64, 64, FileKind::Png, PaintPinIcon},
      {"knife.png", 64, 64, FileKind::Png, PaintKnifeIcon},
      {"right.png", 32, 32, FileKind::Png, PaintRowArrow},
      {"plus.png", 32, 32, FileKind::Png, PaintPlus},
      {"line.png", 1024, 32, FileKind::Png, PaintRule},
      {"score.png", 128, 32, FileKind::Png, PaintScoreLabel},
      {"leaf.png", 128, 138, FileKind::Png, PaintLeaf},
      {"start_yellow.png", 128, 64, FileKind::Png, PaintStartSign},
      {"up.png", 128, 128, FileKind::Png, PaintUpSign},
      {"split_banner.png", 1024, 64, FileKind::Png, PaintSplitBanner},
      {"shadow.png", 64, 64, FileKind::Png, PaintShadow},
      {"item_ef_a.bmp", 128, 128, FileKind::Bmp24, PaintMiniBallGlow},
      {"item_ef_b.bmp", 128, 128, FileKind::Bmp24, PaintPinGlow},
      {"item_ef_c.bmp", 128, 128, FileKind::Bmp24, PaintKnifeGlow},
      {"human.png", 128, 128, FileKind::Png, PaintAudience},
      {"panel.png", 512, 512, FileKind::Png, PaintPanelFrame},
      {"quit_question.png", 512, 160, FileKind::Png, PaintQuitQuestion},
      {"letters.png", 512, 256, FileKind::Png, PaintLetterSheet},
      {"app_icon.png", kWindowIconSize, kWindowIconSize, FileKind::Png,
       [](Canvas& canvas, const Fonts&) { PaintAppIcon(canvas); }},
  };
  return files;
}

bool WriteAllImages(const std::filesystem::path& outDir, std::string& error) {
  Fonts fonts;
  if (!fonts.Load()) {
    error = "cannot load the fonts (packages fonts-dejavu-core and fonts-ipafont-gothic)";
    return false;
  }
  const std::filesystem::path dir = outDir / "img";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  for (const ImageFile& file : AllImageFiles()) {
    Canvas canvas(file.width, file.height);
    file.paint(canvas, fonts);
    const std::filesystem::path path = dir / file.name;
    // Png is the only kind tested for, so a kind added to FileKind would go to SaveBmp24 until it
    // gets a branch here.
    const bool saved = file.kind == FileKind::Png ? SavePng(canvas, path) : SaveBmp24(canvas, path);
    if (!saved) {
      error = "cannot write " + path.string();
      return false;
    }
  }
  return true;
}

}  // namespace imagegen
