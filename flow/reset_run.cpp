#include "flow/reset_run.h"

// Placeholder until this module is written.
void ResetRun(Game&) {}
