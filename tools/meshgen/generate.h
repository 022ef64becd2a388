#pragma once
#include <string>
#include <vector>

namespace meshgen {

// Writes every mesh, mesh texture and placement file under outDir
// (outDir/x_file/..., outDir/txt/...). Returns the files written, relative to
// outDir, or an empty list when a file could not be written.
std::vector<std::string> GenerateAll(const std::string& outDir);

// Top-down PNG plots of the three courses (a checking aid, not game data).
bool PlotCourses(const std::string& outDir);

}  // namespace meshgen
