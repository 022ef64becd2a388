#pragma once
#include "records/score_table.h"

constexpr const char* kScoreFilePath = "data/txt/score.txt";

// Reads the records; a missing file gives zeros.
void LoadScoreFile(ScoreTable& table, const char* path);
// Writes the records beside the old file and renames over it only when the
// new one is complete. Returns false (old file intact) when it could not.
bool SaveScoreFile(const ScoreTable& table, const char* path);
