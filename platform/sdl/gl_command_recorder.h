#pragma once
// Turns the device's draw calls into records of a frame (gl_recorded_frame.h):
// each draw keeps its transform and its lit material, worked out here once
// per change of a transform or the light. No GL here.
#include <cstdint>

#include "platform/graphics_types.h"
#include "platform/math.h"
#include "platform/sdl/gl_draw_plan.h"
#include "platform/sdl/gl_recorded_frame.h"

class CommandRecorder {
 public:
  explicit CommandRecorder(RecordedFrame& frame);

  void SetTransform(TransformKind kind, const Matrix& matrix);
  void SetLight(const DirectionalLight& light);  // its direction normalised
  // World x view x projection.
  const Matrix& WorldViewProjection();
  // The mesh's box lies wholly off screen under the current transform. A
  // mesh's subsets come one after another under one transform: one test
  // serves them all.
  bool MeshOutside(MeshId mesh, const Box& box);
  // The mesh's id may come back for another mesh.
  void ForgetMesh(MeshId mesh);

  // Each needs room for itself in the frame (RecordedFrame::RoomFor).
  Command& PushCommand(CommandKind kind);
  void RecordMesh(const BatchState& batch, MeshId mesh, std::uint32_t subset, const Material& material);
  // A quad under its own transform (the sprite's is not the world's).
  void RecordQuad(const BatchState& batch, const SignVertex vertices[4], const Matrix& wvp,
                  const Material& material);

 private:
  void RecordDraw(const BatchState& batch, const RecordedDraw& draw, const Matrix& wvp,
                  const Material& material);
  // The reversed light direction in the world transform's object frame.
  const float* TowardLight();

  RecordedFrame& frame_;
  Matrix world_;
  Matrix view_;
  Matrix projection_;
  DirectionalLight light_;
  // What the current transforms and light give, until one of them changes.
  bool wvpValid_ = false;
  Matrix wvp_;
  MeshId clippedMesh_ = kNoMesh;  // the mesh whose box was last tested under wvp_
  bool meshOutside_ = false;
  bool lightValid_ = false;
  float towardLight_[3] = {0, 0, 0};
};
