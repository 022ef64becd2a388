#include "stage/signs.h"

// Placeholder until this module is written.
void DrawSignsAndShadows(Game&) {}
void DrawAudience(Game&) {}
void ClearAudienceBob(Game&) {}
