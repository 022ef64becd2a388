#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

// Every data file is opened through here: only regular files (a FIFO or a
// device in place of a data file would block or never end), and never more
// than the caller's cap for its kind.
enum class FileReadResult {
  Read,
  Missing,     // no such file: for the score file, simply no records yet
  NotRegular,  // a folder, FIFO, device or socket
  TooLarge,    // over the caller's cap
  Failed,      // exists but cannot be opened or read (permissions, I/O error)
};

// The reason, as the end of a log line: "no such file", "not a regular file", ...
const char* FileReadProblem(FileReadResult result, int error);

// Reads the whole file into out (emptied on failure). error gets errno for Failed.
FileReadResult ReadWholeFile(const char* path, std::size_t maxBytes, std::string& out,
                             int* error = nullptr);

// The descriptor of a regular file of at most maxBytes, open for reading;
// -1 on failure, with the result and errno in result and error.
int OpenRegularFileDescriptor(const char* path, std::size_t maxBytes, FileReadResult& result,
                              int* error = nullptr);

// Reads an open file from its current offset to its end, at most maxBytes.
FileReadResult ReadOpenFile(int fd, std::size_t maxBytes, std::string& out, int* error = nullptr);

// Opens a regular file of at most maxBytes for reading as a stream; null on
// failure, with the result and errno in result and error.
std::FILE* OpenRegularFile(const char* path, std::size_t maxBytes, FileReadResult& result,
                           int* error = nullptr);

// Whether path names an existing regular file (symbolic links followed).
bool IsRegularFile(const char* path);
