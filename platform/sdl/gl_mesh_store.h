#pragma once
// The device's meshes in GL buffers, by id, each with the shape the draw
// planner reads (subsets, boxes, chunks).
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "platform/graphics_types.h"
#include "platform/mesh_data.h"
#include "platform/sdl/gl_draw_plan.h"

struct MeshSlot {
  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  MeshShape shape;
  // Per subset: its triangles bound a convex shape, so no two of them cover
  // one pixel at one depth. Empty until first asked (SubsetConvex).
  std::vector<bool> subsetConvex;
  bool live = false;
};

class GlMeshStore {
 public:
  GlMeshStore() = default;
  ~GlMeshStore();  // needs the context still current
  GlMeshStore(const GlMeshStore&) = delete;
  GlMeshStore& operator=(const GlMeshStore&) = delete;

  // kNoMesh for a mesh without vertices or triangles. Indices past the
  // vertices become vertex 0, subsets past the indices are cut to them.
  // Leaves no vertex array bound.
  MeshId Create(const MeshData& mesh);
  void Release(MeshId mesh);
  // Null for no mesh, or one released.
  const MeshSlot* Find(MeshId mesh) const;
  // For a live mesh. Only meshes drawn straight after a depth clear are ever
  // asked about, a few at most, so the test waits for the first ask instead
  // of slowing every mesh's creation: the mesh's buffers are read back for
  // it, then let go.
  bool SubsetConvex(MeshId mesh, std::uint32_t subset);

 private:
  void TestConvexity(MeshSlot& slot);

  std::vector<MeshSlot> meshes_;  // index = id - 1
};
