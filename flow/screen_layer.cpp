#include "flow/screen_layer.h"

// Placeholder until this module is written.
void DrawScreenLayer(Game&) {}
