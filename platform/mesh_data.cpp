#include "platform/mesh_data.h"

// Placeholder until this module is written.
bool LoadMeshData(const char*, MeshData& out) { out = MeshData{}; return false; }
