#pragma once
#include <string>

// Finds the picture a mesh's material names. The name as written, from the
// working directory, comes first (the game's own meshes rely on it); then,
// for files from other tools, with '\' read as '/', relative to the mesh
// file's folder, and last the bare file name in the mesh's folder. When none
// exists the name as written comes back, so the failure names it.
std::string ResolveTextureFile(const std::string& meshPath, const std::string& name);
