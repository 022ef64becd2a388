#include "stage/placement_files.h"

// Placeholder until this module is written.
void ClearItems(ItemSet&) {}
void ReadItemFile(Game&, int) {}
void ReadAudienceFile(Game&, int) {}
