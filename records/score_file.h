#pragma once
#include <string>

#include "records/score_table.h"

constexpr const char* kScoreFilePath = "data/txt/score.txt";

// The file called name in the folder that holds the score file: where the
// replays and the best segments are kept.
std::string PathBesideScoreFile(const std::string& scorePath, const std::string& name);

// Reads the records; a missing file gives zeros. A file that exists but
// cannot be read also gives zeros, and marks the table so that no save ever
// writes over the records still in it. A file whose values are none of them
// numbers (random bytes) gives zeros too, with one line.
void LoadScoreFile(ScoreTable& table, const char* path);

enum class ScoreFileOnDisk {
  Records,     // read as LoadScoreFile reads it
  Missing,     // no records yet
  NoRecords,   // there and read, but no value in it is a number
  Unreadable,  // there, but not a regular file, too large, or not readable
};
// What a save finds on disk now: the records (zeros unless Records) and the
// file's bytes. error gets errno for Unreadable.
ScoreFileOnDisk ReadScoreFileOnDisk(const char* path, ScoreTable& table, std::string& bytes,
                                    int* error = nullptr);
// Writes the records beside the old file and renames over it only when the
// new one is complete. Returns false (old file intact) when it could not; a
// file its owner made read-only is left alone without a word.
bool SaveScoreFile(const ScoreTable& table, const char* path);
