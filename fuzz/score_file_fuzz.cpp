// The score file reader, then a save of what it read.
#include "fuzz/fuzz_scratch.h"
#include "platform/log.h"
#include "records/score_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::EnterScratchFolder();
  fuzz::WriteInput(kScoreFilePath, data, size);
  ScopedLogCapture quiet;
  ScoreTable table;
  LoadScoreFile(table, kScoreFilePath);
  if (table.fileUnreadable) return 0;
  // What was read saves and reads back the same.
  if (!SaveScoreFile(table, kScoreFilePath)) std::abort();
  ScoreTable again;
  LoadScoreFile(again, kScoreFilePath);
  for (int i = 0; i < 3; ++i) {
    if (again.fastestTime[i] != table.fastestTime[i] || again.highScore[i] != table.highScore[i]) std::abort();
  }
  return 0;
}
