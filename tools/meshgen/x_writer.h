#pragma once
#include <string>

#include "tools/meshgen/mesh_builder.h"

namespace meshgen {

// Text .x ("xof 0303txt 0032") with one top-level Mesh: flat-shaded (three
// vertices per face), normals, texture coordinates when any material has a
// texture, and a material list with one subset per used material, in order.
std::string XFileText(const MeshBuilder& mesh, const std::string& name);
bool WriteTextFile(const std::string& path, const std::string& bytes);

}  // namespace meshgen
