#include "stage/item_draw.h"

// Placeholder until this module is written.
void DrawItems(Game&) {}
