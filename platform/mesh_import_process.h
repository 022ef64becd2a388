#pragma once
#include <cstdint>
#include <string>

#include "platform/mesh_data.h"

// Imports meshes in a helper process: whatever the library does with a
// hostile file there (crash, heap corruption, runaway allocation, endless
// loop) costs the game that one mesh and nothing else. The helper is started
// at the first import (or by StartMeshImportHelper) and serves every later
// one, so start-up pays for one process, not one per mesh; it ends when the
// game does. Only the helper maps the library: it opens it itself.
// Milliseconds from any origin, never going back.
using MeshImportClock = std::int64_t (*)();

enum class MeshImportResult {
  Done,
  NotAMesh,   // the library could not read it, or it holds nothing to draw
  Crashed,    // the helper died on it (its memory limit included)
  TimedOut,   // killed after the time limit
  TooLarge,   // the converted arrays would be over the cap
  NoProcess,  // the helper could not be started
  NoLibrary,  // the helper could not open the mesh library
};

// Starts the helper now rather than at the first import, so that it opens
// the library while the game gets on with something else; best while the
// game is still small and has one thread. The helper ends with the thread
// that started it, so threads that come and go should not. False when it
// cannot be started (the next import tries again, and says so if that fails).
bool StartMeshImportHelper();

// Imports the open regular file fd (read from its start, not closed here).
MeshImportResult ImportMeshInHelper(int fd, MeshData& out);

// The end of a log line: "crashed the reader", "took too long", ...
std::string MeshImportProblem(MeshImportResult result);

// While one of these lives, helpers open the library called name instead of
// the mesh library; a running helper is stopped on the way in and on the way
// out. Tests only: they see what a missing or wrong library does.
class ScopedMeshLibraryName {
 public:
  explicit ScopedMeshLibraryName(const char* name);
  ~ScopedMeshLibraryName();
  ScopedMeshLibraryName(const ScopedMeshLibraryName&) = delete;
  ScopedMeshLibraryName& operator=(const ScopedMeshLibraryName&) = delete;

 private:
  const char* previous_;
};

// While one of these lives, the import's time limit is measured on clock
// instead of the monotonic clock, so a test decides when it runs out. Tests
// only.
class ScopedMeshImportClock {
 public:
  explicit ScopedMeshImportClock(MeshImportClock clock);
  ~ScopedMeshImportClock();
  ScopedMeshImportClock(const ScopedMeshImportClock&) = delete;
  ScopedMeshImportClock& operator=(const ScopedMeshImportClock&) = delete;

 private:
  MeshImportClock previous_;
};
