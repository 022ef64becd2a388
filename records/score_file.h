#pragma once
#include "records/score_table.h"

constexpr const char* kScoreFilePath = "data/txt/score.txt";

// Reads the records; a missing file gives zeros. A file that exists but
// cannot be read also gives zeros, and marks the table so that no save ever
// writes over the records still in it.
void LoadScoreFile(ScoreTable& table, const char* path);
// Writes the records beside the old file and renames over it only when the
// new one is complete. Returns false (old file intact) when it could not; a
// file its owner made read-only is left alone without a word.
bool SaveScoreFile(const ScoreTable& table, const char* path);
