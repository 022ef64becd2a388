#pragma once
#include <string>

#include "platform/mesh_data.h"

// Imports meshes in a helper process: whatever the library does with a
// hostile file there (crash, heap corruption, runaway allocation, endless
// loop) costs the game that one mesh and nothing else. The helper is started
// at the first import and serves every later one, so start-up pays for one
// process, not one per mesh; it ends when the game does.
enum class MeshImportResult {
  Done,
  NotAMesh,   // the library could not read it, or it holds nothing to draw
  Crashed,    // the helper died on it (its memory limit included)
  TimedOut,   // killed after the time limit
  TooLarge,   // the converted arrays would be over the cap
  NoProcess,  // the helper could not be started
};

// Starts the helper now, from the calling thread: the helper ends with the
// thread that started it, so threads that come and go should not. False when
// it cannot be started (the next import tries again).
bool StartMeshImportHelper();

// Imports the open regular file fd (read from its start, not closed here).
MeshImportResult ImportMeshInHelper(int fd, MeshData& out);

// The end of a log line: "crashed the reader", "took too long", ...
const char* MeshImportProblem(MeshImportResult result);
