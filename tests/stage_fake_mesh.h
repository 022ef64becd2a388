/*
 * Gives tests a model whose draws they can find again: the mesh handle set by GiveFakeMesh is what
 * DrawsOf looks for among the recorded calls, and TranslationOf reads the position out of a
 * matrix.
 */
#pragma once
#include <vector>

#include "assets/mesh_model.h"
#include "platform/headless/headless_graphics.h"

// A one-triangle model on the headless device, so its draws can be told apart.
inline void GiveFakeMesh(HeadlessGraphics& graphics, MeshModel& model) {
  MeshData data;
  data.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  data.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
  data.texCoords = {0, 0, 1, 0, 0, 1};
  data.indices = {0, 1, 2};
  data.subsets.resize(1);
  // One subset spans all three indices, matching the single material and texture below.
  data.subsets[0].indexCount = 3;
  model.mesh = graphics.CreateMesh(data);
  model.materialCount = 1;
  model.materials.assign(1, Material{});
  model.textures.assign(1, kNoTexture);
}

inline std::vector<DrawCall> DrawsOf(const HeadlessGraphics& graphics, const MeshModel& model) {
  std::vector<DrawCall> draws;
  for (const DrawCall& call : graphics.calls) {
    if (call.kind == DrawCall::Kind::MeshSubset && call.mesh == model.mesh) draws.push_back(call);
  }
  return draws;
}

// Row 3 holds the translation, as in row-vector matrices.
inline Vec3 TranslationOf(const Matrix& m) { return Vec3{m.m[3][0], m.m[3][1], m.m[3][2]}; }
