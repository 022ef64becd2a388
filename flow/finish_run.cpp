#include "flow/finish_run.h"

// Placeholder until this module is written.
void FinishRun(Game&) {}
std::int32_t TimeBonus(int, std::int32_t) { return 0; }
