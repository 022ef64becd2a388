#include "stage/walls.h"

// Placeholder until this module is written.
WallSet::WallSet() {}
