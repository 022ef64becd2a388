#include "assets/mesh_model.h"

// Placeholder until this module is written.
void LoadMeshModel(GraphicsDevice&, const char*, MeshModel&) {}
void DrawMeshModel(GraphicsDevice&, const MeshModel&) {}
void FreeMeshModel(GraphicsDevice&, MeshModel&) {}
RayHit IntersectMeshModel(const MeshModel&, const Vec3&, const Vec3&) { return {}; }
