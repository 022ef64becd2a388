// What a recorded draw keeps of the state, worked out without GL.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math.h"
#include "platform/sdl/gl_command_recorder.h"

namespace {

// The three diffuse channels differ, so a mixed-up channel shows in the products with the grey
// light: 0.3, 0.15 and 0.075.
Material SomeMaterial() {
  Material m;
  m.diffuse = ColorValue{1.0f, 0.5f, 0.25f, 0.8f};
  m.emissive = ColorValue{0.1f, 0.2f, 0.3f, 0.0f};
  return m;
}

// The light's alpha is 0, so an alpha of 0.8 in a record can only be the material's.
DirectionalLight GreyLight(Vec3 direction) {
  DirectionalLight light;
  light.diffuse = ColorValue{0.3f, 0.3f, 0.3f, 0.0f};
  light.direction = direction;
  return light;
}

TEST(CommandRecorder, ALitMeshRecordsLightTimesDiffuseAndTheLightInItsOwnFrame) {
  RecordedFrame frame;
  CommandRecorder recorder(frame);
  // Stretched along x: normals shrink along x, so the light does too (not
  // the world transform itself, which would stretch it).
  recorder.SetTransform(TransformKind::World, MatrixScaling(2.0f, 1.0f, 1.0f));
  // Not of unit length on purpose. Normalised and turned round it is (-0.707, 0.707, 0); the scale
  // of 2 then halves x to -0.354, and the result is not normalised again.
  recorder.SetLight(GreyLight(Vec3{3.0f, -3.0f, 0.0f}));
  recorder.RecordMesh(BatchState{}, 1, 0, SomeMaterial());
  ASSERT_EQ(frame.records.size(), 1u);
  const DrawRecord& r = frame.records[0];
  const float half = std::sqrt(0.5f);
  EXPECT_NEAR(r.towardLight[0], -0.5f * half, 1e-6f);
  EXPECT_NEAR(r.towardLight[1], half, 1e-6f);
  EXPECT_NEAR(r.towardLight[2], 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(r.litDiffuse[0], 0.3f);
  EXPECT_FLOAT_EQ(r.litDiffuse[1], 0.15f);
  EXPECT_FLOAT_EQ(r.litDiffuse[2], 0.075f);
  EXPECT_FLOAT_EQ(r.litDiffuse[3], 0.8f);
  EXPECT_FLOAT_EQ(r.emissive[2], 0.3f);
}

TEST(CommandRecorder, QuadsTakeTheirDiffuseFromTheirCornersAndUnlitDrawsOnlyTheTransform) {
  RecordedFrame frame;
  CommandRecorder recorder(frame);
  recorder.SetLight(GreyLight(Vec3{0.0f, -1.0f, 0.0f}));
  const SignVertex corners[4] = {};
  recorder.RecordQuad(BatchState{}, corners, MatrixIdentity(), SomeMaterial());
  BatchState unlit;
  unlit.states.lighting = false;
  recorder.RecordMesh(unlit, 1, 0, SomeMaterial());
  ASSERT_EQ(frame.records.size(), 2u);
  // The light's 0.3 alone: with the material's green of 0.5 it would be 0.15.
  EXPECT_FLOAT_EQ(frame.records[0].litDiffuse[1], 0.3f);
  EXPECT_FLOAT_EQ(frame.records[0].litDiffuse[3], 1.0f);
  EXPECT_FLOAT_EQ(frame.records[0].emissive[0], 0.1f) << "the material's emissive still counts";
  // The light is still set and the quad before was lit, so these zeros show that an unlit record
  // takes over neither.
  EXPECT_EQ(frame.records[1].litDiffuse[3], 0.0f);
  EXPECT_EQ(frame.records[1].towardLight[1], 0.0f);
  ASSERT_EQ(frame.quadVertices.size(), 4u);
  EXPECT_EQ(frame.quadVertices[3].record, 0) << "each corner names its draw's record";
  EXPECT_EQ(frame.commands.size(), 2u) << "lighting differs: two batches";
}

TEST(CommandRecorder, TheTransformIsWorldThenViewThenProjectionAndFollowsEachChange) {
  RecordedFrame frame;
  CommandRecorder recorder(frame);
  recorder.SetTransform(TransformKind::World, MatrixTranslation(1.0f, 0.0f, 0.0f));
  recorder.SetTransform(TransformKind::View, MatrixScaling(2.0f, 2.0f, 2.0f));
  // Scaling first would leave the shift at 1. The product is read here, before the projection is
  // set, so a result kept from this call must be dropped by the next change.
  EXPECT_FLOAT_EQ(recorder.WorldViewProjection().m[3][0], 2.0f) << "moved, then scaled";
  recorder.SetTransform(TransformKind::Projection, MatrixTranslation(0.0f, 5.0f, 0.0f));
  EXPECT_FLOAT_EQ(recorder.WorldViewProjection().m[3][1], 5.0f);
}

TEST(CommandRecorder, AMeshOffScreenIsTestedAgainAfterTheTransformOrTheMeshChanges) {
  RecordedFrame frame;
  CommandRecorder recorder(frame);
  const Box box{{-0.5f, -0.5f, 0.2f}, {0.5f, 0.5f, 0.4f}};
  // With no transform set yet the box is tested as it stands, and lies inside the clip volume.
  EXPECT_FALSE(recorder.MeshOutside(1, box));
  recorder.SetTransform(TransformKind::World, MatrixTranslation(5.0f, 0.0f, 0.0f));
  EXPECT_TRUE(recorder.MeshOutside(1, box));
  recorder.ForgetMesh(1);
  // Moved by 5, this box spans x from -5 to 15 and crosses the view. The transform is unchanged,
  // so an answer still remembered for id 1 would wrongly be true.
  const Box wide{{-10.0f, -0.5f, 0.2f}, {10.0f, 0.5f, 0.4f}};
  EXPECT_FALSE(recorder.MeshOutside(1, wide)) << "the id came back for another mesh";
}

}  // namespace
