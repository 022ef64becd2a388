#pragma once
#include <string>

#include "platform/file_lock.h"

// Takes the lock a save of `what` ("the records") holds while it reads,
// merges and writes; a lock that cannot be had is one line, and the save
// goes ahead without it. A missing folder says nothing: the save fails on its
// own, as quietly.
void TakeSaveLock(FileLock& lock, const std::string& lockPath, const char* what, const LockPatience& patience);
