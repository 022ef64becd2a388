#include "records/score_file.h"

// Placeholder until this module is written.
void LoadScoreFile(ScoreTable&, const char*) {}
bool SaveScoreFile(const ScoreTable&, const char*) { return false; }
