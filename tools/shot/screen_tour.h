#pragma once
#include <string>

namespace shot {

// Walks the game through its screens with scripted keys on a fake clock,
// drawing with the real OpenGL device, and saves a PNG of each screen in
// outDir. Returns how many were saved, or -1 when no window could be opened.
// A close request (the window's, or SIGTERM's) ends the tour early: closed.
int RunScreenTour(const std::string& outDir, bool& closed);

}  // namespace shot
