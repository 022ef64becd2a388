// A convex opaque mesh drawn first after a depth clear (the sky) is sent
// after the opaque draws in front of it. The picture must be the one call
// order gives, to the bit, and the reordering must happen only where it can
// keep that promise.
#include <cstring>

#include "tests/gl/gl_device_fixture.h"

namespace {

// A closed box around the point (x, y, z); with inside, the camera sits in it.
MeshData Box(float x, float y, float z, float half) {
  MeshData mesh;
  for (int corner = 0; corner < 8; ++corner) {
    mesh.positions.push_back({x + ((corner & 1) != 0 ? half : -half),
                              y + ((corner & 2) != 0 ? half : -half),
                              z + ((corner & 4) != 0 ? half : -half)});
  }
  mesh.normals.assign(8, Vec3{1, 0, 0});  // sideways to the light: emissive only
  mesh.texCoords.assign(16, 0.0f);
  mesh.indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                  2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
  MeshSubset subset;
  subset.indexCount = static_cast<std::uint32_t>(mesh.indices.size());
  mesh.subsets = {subset};
  return mesh;
}

// Two boxes in one subset: not convex.
MeshData TwoBoxes(float half) {
  MeshData mesh = Box(-half, 0, 0, half / 4);
  const MeshData other = Box(half, 0, 0, half / 4);
  const auto base = static_cast<std::uint32_t>(mesh.positions.size());
  mesh.positions.insert(mesh.positions.end(), other.positions.begin(), other.positions.end());
  mesh.normals.insert(mesh.normals.end(), other.normals.begin(), other.normals.end());
  mesh.texCoords.insert(mesh.texCoords.end(), other.texCoords.begin(), other.texCoords.end());
  for (const std::uint32_t index : other.indices) mesh.indices.push_back(base + index);
  mesh.subsets[0].indexCount = static_cast<std::uint32_t>(mesh.indices.size());
  return mesh;
}

struct Scene {
  const char* name;
  MeshData background;
  float backgroundAlpha;
  bool clearDepthFirst;
  bool sameFacesAgain;  // the background's own faces drawn again in another colour
  float nextAlpha;      // of the mesh drawn after the background
  int deferred;         // backgrounds expected to be drawn last
};

class BackgroundLast : public GlDevice {
 protected:
  // Draws the scene and reads its picture back.
  Image Draw(const Scene& scene, bool deferBackgrounds) {
    gl_->SetDeferBackgrounds(deferBackgrounds);
    LookAlongZ();
    DirectionalLight light;
    light.diffuse = ColorValue{0, 0, 0, 0};
    light.direction = Vec3{0, -1, 0};
    gl_->SetLight(light);
    const MeshId background = gl_->CreateMesh(scene.background);
    const MeshId front = gl_->CreateMesh(Box(0.3f, 0.2f, 0, 1.0f));
    // White textures: the draws are told apart (not merged) yet keep their colours.
    const TextureId sky = SolidTexture(2, 255, 255, 255);
    const TextureId again = SolidTexture(4, 255, 255, 255);
    gl_->Clear(true, scene.clearDepthFirst, 0xff204060u, 1.0f);
    gl_->SetLighting(true);
    gl_->SetCullMode(Cull::None);
    gl_->SetTransform(TransformKind::World, MatrixIdentity());
    gl_->SetMaterial(Emissive(0.2f, 0.5f, 0.9f, scene.backgroundAlpha));
    gl_->SetTexture(sky);
    gl_->DrawMeshSubset(background, 0);
    gl_->SetMaterial(Emissive(0.9f, 0.3f, 0.1f, scene.nextAlpha));
    gl_->SetTexture(scene.sameFacesAgain ? again : kNoTexture);
    gl_->DrawMeshSubset(scene.sameFacesAgain ? background : front, 0);
    // An opaque quad, then a see-through one across everything.
    gl_->SetLighting(false);
    gl_->SetTexture(kNoTexture);
    DrawSquare(-1.2f, -0.6f, 0.0f, 0.5f, 0xff30c030u, true);
    DrawSquare(0.0f, 0.0f, -1.0f, 1.5f, 0x80ffffffu, true);
    gl_->Present();
    Image picture;
    EXPECT_TRUE(gl_->ReadBackBuffer(picture));
    gl_->ReleaseMesh(front);
    gl_->ReleaseMesh(background);
    gl_->ReleaseTexture(again);
    gl_->ReleaseTexture(sky);
    return picture;
  }
};

TEST_F(BackgroundLast, GivesThePictureOfCallOrderAndOnlyWhereItCan) {
  const Scene scenes[] = {
      {"a sky box around the camera", Box(0, 0, -5, 20), 1.0f, true, false, 1.0f, 1},
      // Equal depths: the later draw wins in call order, so it must here too.
      {"the sky's own faces again", Box(0, 0, -5, 20), 1.0f, true, true, 1.0f, 1},
      {"a see-through sky", Box(0, 0, -5, 20), 0.5f, true, false, 1.0f, 0},
      {"a see-through mesh after it", Box(0, 0, -5, 20), 1.0f, true, false, 0.5f, 0},
      {"no depth clear before it", Box(0, 0, -5, 20), 1.0f, false, false, 1.0f, 0},
      {"a sky reaching past the far plane", Box(0, 0, -5, 200), 1.0f, true, false, 1.0f, 0},
      {"two boxes, not convex", TwoBoxes(4), 1.0f, true, false, 1.0f, 0},
  };
  for (const Scene& scene : scenes) {
    SCOPED_TRACE(scene.name);
    const Image inOrder = Draw(scene, false);
    EXPECT_EQ(gl_->DeferredBackgroundsLastFrame(), 0);
    const Image reordered = Draw(scene, true);
    EXPECT_EQ(gl_->DeferredBackgroundsLastFrame(), scene.deferred);
    EXPECT_EQ(DifferingBytes(inOrder, reordered), 0u);
  }
}

// The tie case's picture is the later colour, not the background's.
TEST_F(BackgroundLast, EqualDepthGoesToTheLaterDraw) {
  const Scene scene{"", Box(0, 0, -5, 20), 1.0f, true, true, 1.0f, 1};
  Draw(scene, true);
  ExpectPixel(600, 20, Rgb{Byte(0.9f), Byte(0.3f), Byte(0.1f)});
}

}  // namespace
