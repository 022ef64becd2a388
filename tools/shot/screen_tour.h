#pragma once
#include <string>

namespace shot {

// Walks the game through its screens with scripted keys on a fake clock,
// drawing with the real OpenGL device, and saves a PNG of each screen in
// outDir. Returns how many were saved, or -1 when no window could be opened.
// A close request (the window's, or SIGTERM's) ends the tour early: closed.
// The window is windowWidth x windowHeight (0: 640 x 480), its picture wide.
int RunScreenTour(const std::string& outDir, int windowWidth, int windowHeight, bool& closed);

}  // namespace shot
