#pragma once
#include <cstddef>

#include "platform/mesh_data.h"
#include "platform/mesh_library.h"

struct aiScene;

// Turns an imported scene into our arrays: the file's coordinates, corner
// order and v as written, triangles grouped by material in the file's order;
// materials alike in every value and texture share one subset.
// False (data left partly filled) when the scene has nothing to draw or holds
// a value no real mesh has (an index out of range, a coordinate that is not
// finite). Linear in meshes + materials + corners. The materials are read
// through library.
bool ConvertScene(const aiScene& scene, const MeshLibrary& library, MeshData& data);

// Reads .x bytes (text, binary or compressed) with the library and converts
// them, in this process. Only ever called where a crash cannot hurt: the
// library trusts the file's counts and indices.
bool ImportMeshBytes(const void* bytes, std::size_t size, const MeshLibrary& library,
                     MeshData& data);
