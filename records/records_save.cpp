/*
 * Saves the records in a folder that several running games may share. SaveSharedRecords takes the
 * lock, clears leftovers, merges the file on disk into the caller's table, writes the result and
 * then considers the replay. The order matters: the replay is judged against the merged times, and
 * the score file is written only when the merge step allows it.
 */
#include "records/records_save.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "platform/log.h"
#include "records/records_lock.h"
#include "platform/safe_file.h"
#include "records/records_merge.h"
#include "records/replay_file.h"
#include "records/score_file.h"

namespace {

void TakeLock(FileLock& lock, const std::string& path, const LockPatience& patience) {
  TakeSaveLock(lock, path + ".lock", "the records", patience);
}

void ClearDeadTemporaries(const std::string& scorePath) {
  // One list gathers the removals for the score file and the three replays, so each gets its log
  // line at the end.
  std::vector<std::string> removed;
  RemoveDeadTemporaries(scorePath.c_str(), &removed);
  for (int stage = 0; stage < 3; ++stage) {
    RemoveDeadTemporaries(ReplayPathBeside(scorePath, stage).c_str(), &removed);
  }
  for (const std::string& path : removed) LogFileProblem(path, "removed: left by a game that died while saving");
}

bool Exists(const std::string& path) {
  struct stat info {};
  // lstat does not follow links, so a dangling link still counts as a taken name. So does any
  // error except "no such file": in doubt the name is not used.
  return lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

// Puts the bytes beside the score file under a name no file has yet.
bool KeepUnreadable(const std::string& scorePath, const std::string& bytes, std::uint32_t calendarSeconds) {
  const std::string stem = scorePath + ".unreadable-" + CalendarStamp(calendarSeconds);
  std::string kept = stem;
  for (int n = 2; Exists(kept); ++n) {
    // The plain name is tried first, then "-2" up to "-100". If all are taken the answer is false,
    // and the score file stays as it is.
    if (n > 100) return false;
    kept = stem + "-" + std::to_string(n);
  }
  if (ReplaceFileContents(kept.c_str(), bytes.data(), bytes.size()) != FileReplaceResult::Written) {
    LogFileProblem(scorePath, "holds no records this game can read, and cannot be kept as " + kept +
                                  ": not saved over");
    return false;
  }
  LogFileProblem(scorePath, "held no records this game can read: kept as " + kept);
  return true;
}

// Merges what is on disk into table; false when the file must not be saved over.
bool MergeFromDisk(ScoreTable& table, const std::string& scorePath, std::uint32_t calendarSeconds) {
  ScoreTable onDisk;
  std::string bytes;
  int error = 0;
  switch (ReadScoreFileOnDisk(scorePath.c_str(), onDisk, bytes, &error)) {
    case ScoreFileOnDisk::Records: MergeRecords(table, onDisk); return true;
    // No file means nothing to merge and nothing to lose, so the save may go ahead.
    case ScoreFileOnDisk::Missing: return true;
    case ScoreFileOnDisk::NoRecords: return KeepUnreadable(scorePath, bytes, calendarSeconds);
    case ScoreFileOnDisk::Unreadable: break;
  }
  LogFileProblem(scorePath, "cannot be read now; the records are not saved over it");
  return false;
}

void KeepRecordRun(const ScoreTable& table, const std::string& scorePath, const Replay& run) {
  const int stage = run.stage;
  if (stage < 0 || stage > 2) return;
  // Another game's faster time, saved since, is the record now.
  if (IsFastestTime(table.fastestTime[stage]) && run.hundredths > table.fastestTime[stage]) return;
  const std::string path = ReplayPathBeside(scorePath, stage);
  // Large: the whole run's buttons.
  auto onDisk = std::make_unique<Replay>();
  // An equal time keeps the older replay. One that cannot be read, or that belongs to another
  // stage, does not stop the new run from replacing it.
  if (ReadReplayFile(path, stage, *onDisk) == ReplayProblem::None && onDisk->hundredths <= run.hundredths) return;
  WriteReplayFile(run, path);
}

}  // namespace

std::string CalendarStamp(std::uint32_t calendarSeconds) {
  const std::time_t seconds = static_cast<std::time_t>(calendarSeconds);
  std::tm parts {};
  gmtime_r(&seconds, &parts);
  // The stamp takes 15 characters and the closing zero; 32 bits of seconds end in 2106, so the
  // year stays at four digits.
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

bool SaveSharedRecords(ScoreTable& table, const std::string& scorePath, const Replay* recordRun,
                       std::uint32_t calendarSeconds, const LockPatience& patience) {
  // Lives until the function returns, so it spans the replay's check and write too.
  FileLock lock;
  TakeLock(lock, scorePath, patience);
  ClearDeadTemporaries(scorePath);
  // Records that could not be read at start-up are unknown: never saved over.
  bool written = false;
  if (!table.fileUnreadable && MergeFromDisk(table, scorePath, calendarSeconds)) {
    written = SaveScoreFile(table, scorePath.c_str());
  }
  // Tried even when the score file was not written; the return value speaks for the score file
  // alone.
  if (recordRun != nullptr) KeepRecordRun(table, scorePath, *recordRun);
  return written;
}
