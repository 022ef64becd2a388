#include "flow/screen_draw.h"

// Placeholder until this module is written.
void DrawImage(Game&, TextureId, const TexelRect&, float, float, int) {}
void DrawImageScaled(Game&, TextureId, const TexelRect&, float, float, int, float, float, float) {}
void DrawSheet(Game&, TextureId, float, int) {}
void DrawDigits(Game&, const char*, TextureId, float, float) {}
TexelRect DigitCell(int) { return {}; }
TexelRect ClockDigitCell(int) { return {}; }
TexelRect TimeSeparatorCell() { return {}; }
void FormatNumber(NumberText&, std::int32_t) {}
