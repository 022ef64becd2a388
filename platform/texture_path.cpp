/*
 * Tries a short list of places and returns the first that holds a regular file. For mesh "m/a.x"
 * and name "t\b.png" it tries the name itself, then t/b.png, m/t/b.png and m/b.png.
 */
#include "platform/texture_path.h"

#include <algorithm>

#include "platform/file_read.h"

std::string ResolveTextureFile(const std::string& meshPath, const std::string& name) {
  if (name.empty() || IsRegularFile(name.c_str())) return name;
  std::string slashed = name;
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  const std::size_t folderEnd = meshPath.find_last_of('/');
  // Keeps its trailing slash; empty when meshPath has none.
  const std::string folder = folderEnd == std::string::npos ? std::string() : meshPath.substr(0, folderEnd + 1);
  const std::size_t nameStart = slashed.find_last_of('/');
  const std::string bare = nameStart == std::string::npos ? slashed : slashed.substr(nameStart + 1);
  const std::string candidates[] = {slashed, folder + slashed, folder + bare};
  for (const std::string& candidate : candidates) {
    if (!candidate.empty() && IsRegularFile(candidate.c_str())) return candidate;
  }
  return name;
}
