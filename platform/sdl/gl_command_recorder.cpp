/*
 * Keeps the current transforms and light, and copies what each draw needs of them into the frame,
 * so that a later change leaves recorded draws alone. The setters only store a value and mark what
 * depends on it as stale; the matrix product and the object-frame light are worked out when a draw
 * or a clip test next asks. Meshes and quads both end in RecordDraw, which fills the record.
 */
#include "platform/sdl/gl_command_recorder.h"

#include <cmath>
#include <cstring>

namespace {

// The inverse transpose of the upper 3 x 3, as fixed-function lighting
// transforms normals (not renormalised); a singular matrix is used as it is.
void NormalMatrix(const Matrix& world, float out[9]) {
  const auto& m = world.m;
  const float c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
  const float c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
  const float c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
  const float det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
  // The test is absolute, so a very small scale counts as singular as well: 0.00005 on each axis
  // has determinant 1.25e-13.
  if (std::fabs(det) < 1e-12f) {
    // GL column r holds row r of M: n' = n x M.
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) out[r * 3 + c] = m[r][c];
    return;
  }
  // A world scale of 2 has cofactors 4 and determinant 8, so the diagonal becomes 0.5 and normals
  // come out half as long.
  const float inv = 1.0f / det;
  // The cofactors over the determinant are the inverse transpose A; GL column
  // r holds row r of A, so the shader's matrix times n gives n x A.
  float cof[3][3];
  cof[0][0] = c00;
  cof[0][1] = c01;
  cof[0][2] = c02;
  cof[1][0] = m[0][2] * m[2][1] - m[0][1] * m[2][2];
  cof[1][1] = m[0][0] * m[2][2] - m[0][2] * m[2][0];
  cof[1][2] = m[0][1] * m[2][0] - m[0][0] * m[2][1];
  cof[2][0] = m[0][1] * m[1][2] - m[0][2] * m[1][1];
  cof[2][1] = m[0][2] * m[1][0] - m[0][0] * m[1][2];
  cof[2][2] = m[0][0] * m[1][1] - m[0][1] * m[1][0];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) out[r * 3 + c] = cof[r][c] * inv;
}

}  // namespace

CommandRecorder::CommandRecorder(RecordedFrame& frame) : frame_(frame) {
  world_ = MatrixIdentity();
  view_ = MatrixIdentity();
  projection_ = MatrixIdentity();
  wvp_ = MatrixIdentity();
}

const Matrix& CommandRecorder::WorldViewProjection() {
  if (!wvpValid_) {
    wvp_ = world_ * view_ * projection_;
    wvpValid_ = true;
    // The last clip answer was for the old product.
    clippedMesh_ = kNoMesh;
  }
  return wvp_;
}

bool CommandRecorder::MeshOutside(MeshId mesh, const Box& box) {
  // Must come before the mesh is compared: if a transform has changed, this call forgets the
  // tested mesh, and the box is tested again.
  const Matrix& wvp = WorldViewProjection();
  if (clippedMesh_ != mesh) {
    clippedMesh_ = mesh;
    meshOutside_ = OutsideClipVolume(box.lo, box.hi, &wvp.m[0][0]);
  }
  return meshOutside_;
}

void CommandRecorder::ForgetMesh(MeshId mesh) {
  // Otherwise a new mesh under the same id would get the old box's answer for as long as the
  // transforms stay the same.
  if (clippedMesh_ == mesh) clippedMesh_ = kNoMesh;
}

Command& CommandRecorder::PushCommand(CommandKind kind) {
  // The reference returned points into the frame's list, so use it before another command is
  // pushed.
  frame_.commands.emplace_back();
  frame_.commands.back().kind = kind;
  return frame_.commands.back();
}

void CommandRecorder::RecordMesh(const BatchState& batch, MeshId mesh, std::uint32_t subset,
                                 const Material& material) {
  RecordedDraw draw;
  draw.mesh = mesh;
  draw.subset = subset;
  RecordDraw(batch, draw, WorldViewProjection(), material);
}

const float* CommandRecorder::TowardLight() {
  if (!lightValid_) {
    // n' . -L with n' = N n is n . (transpose(N) -L): the light in the object's frame.
    float normal[9];
    NormalMatrix(world_, normal);
    const float away[3] = {-light_.direction.x, -light_.direction.y, -light_.direction.z};
    for (int column = 0; column < 3; ++column) {
      // Each component is one row of the inverse transpose dotted with the reversed light. It
      // keeps the matrix's scale and is not normalised, so its product with an untransformed
      // normal equals that of the transformed normal with the light.
      towardLight_[column] = normal[3 * column] * away[0] +
                                            normal[3 * column + 1] * away[1] +
                                            normal[3 * column + 2] * away[2];
    }
    lightValid_ = true;
  }
  return towardLight_;
}

void CommandRecorder::RecordDraw(const BatchState& batch, const RecordedDraw& draw, const Matrix& wvp,
                            const Material& material) {
  const bool quad = draw.mesh == kNoMesh;
  DrawRecord record{};
  std::memcpy(record.worldViewProjection, &wvp.m[0][0], sizeof record.worldViewProjection);
  // With lighting off these fields keep their initial values; DrawsOpaque looks at litDiffuse only
  // when lighting is on.
  if (batch.states.lighting) {
    std::memcpy(record.towardLight, TowardLight(), 3 * sizeof(float));
    // Quads take their diffuse colour from their corners, meshes from the material.
    const ColorValue d = quad ? ColorValue{1.0f, 1.0f, 1.0f, 1.0f} : material.diffuse;
    const ColorValue& l = light_.diffuse;
    const ColorValue& e = material.emissive;
    // The light scales the colour but not the alpha, which stays the material's own, or 1 for a
    // quad.
    const float litDiffuse[4] = {l.r * d.r, l.g * d.g, l.b * d.b, d.a};
    const float emissive[4] = {e.r, e.g, e.b, e.a};
    std::memcpy(record.litDiffuse, litDiffuse, sizeof litDiffuse);
    std::memcpy(record.emissive, emissive, sizeof emissive);
  }
  frame_.AddDraw(batch, draw, record);
}

void CommandRecorder::RecordQuad(const BatchState& batch, const SignVertex vertices[4],
                                 const Matrix& wvp, const Material& material) {
  RecordedDraw draw;
  // Counted in whole quads: with 8 vertices held this is quad 2, at vertices 8 to 11. It holds as
  // long as each quad adds exactly four.
  draw.quad = static_cast<std::uint32_t>(frame_.quadVertices.size() / 4);
  // Read before RecordDraw adds the draw, so that it is this draw's own index; each corner carries
  // it to find its record.
  const auto record = static_cast<std::int32_t>(frame_.draws.size());
  RecordDraw(batch, draw, wvp, material);
  for (int i = 0; i < 4; ++i) {
    const SignVertex& v = vertices[i];
    frame_.quadVertices.push_back(QuadVertex{v.x, v.y, v.z, v.color, v.u, v.v, record});
  }
}

void CommandRecorder::SetLight(const DirectionalLight& light) {
  DirectionalLight normalised = light;
  normalised.direction = Vec3Normalize(light.direction);
  light_ = normalised;
  // Only the direction is cached in another form; the diffuse colour is read afresh for each lit
  // draw.
  lightValid_ = false;
}

void CommandRecorder::SetTransform(TransformKind kind, const Matrix& matrix) {
  wvpValid_ = false;
  // The object-frame light depends on the world matrix alone, so moving the camera keeps it.
  if (kind == TransformKind::World) lightValid_ = false;
  switch (kind) {
    case TransformKind::World: world_ = matrix; break;
    case TransformKind::View: view_ = matrix; break;
    case TransformKind::Projection: projection_ = matrix; break;
  }
}

