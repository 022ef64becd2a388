#include "stage/scenery.h"

// Placeholder until this module is written.
void DrawBackdrop(Game&) {}
void DrawStageScenery(Game&) {}
