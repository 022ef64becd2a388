#include "stage/wall_draw.h"

// Placeholder until this module is written.
void ResetWall(Game&, int) {}
void DrawIntactWall(Game&, int) {}
void DrawBrokenWall(Game&, int) {}
