// The decisions of how a recorded frame goes to GL, made without GL: streams
// of recorded draws in, runs and holes out.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/sdl/gl_draw_plan.h"

namespace {

// The comments on these ids hold only through the shapes that FakeResources gives them.
constexpr MeshId kMeshA = 1;  // three subsets in a row, owning their vertices
constexpr MeshId kMeshB = 2;  // one subset
constexpr MeshId kSharedVertices = 3;  // two subsets in a row sharing vertices
constexpr MeshId kGapped = 4;  // two subsets with indices between them
constexpr TextureId kOpaquePicture = 1;
constexpr TextureId kClearPicture = 2;

// A unit-ish box in front of the camera under the identity transform.
Box BoxAt(float x0, float x1, float z0 = 0.2f, float z1 = 0.4f) {
  return Box{{x0, -0.5f, z0}, {x1, 0.5f, z1}};
}

// Builds a shape from (first index, index count) pairs, with one chunk for each subset. firstChunk
// has one entry more than there are subsets, so the chunks of subset s run from firstChunk[s] up
// to, not including, firstChunk[s + 1]; three subsets give {0, 1, 2, 3}.
MeshShape ShapeOf(std::vector<std::pair<std::uint32_t, std::uint32_t>> subsets, bool own) {
  MeshShape shape;
  shape.subsetsOwnTheirVertices = own;
  shape.box = BoxAt(-0.5f, 0.5f);
  shape.firstChunk.push_back(0);
  for (const auto& [first, count] : subsets) {
    MeshSubset subset;
    subset.firstIndex = first;
    subset.indexCount = count;
    shape.subsets.push_back(subset);
    shape.chunks.push_back(Chunk{first, count, shape.box});
    shape.firstChunk.push_back(static_cast<std::uint32_t>(shape.chunks.size()));
  }
  return shape;
}

// Answers the planner's questions from plain tables, so a test decides which textures are opaque
// and which subsets are convex. No subset is convex until a test puts it in the set.
class FakeResources final : public PlanResources {
 public:
  FakeResources() {
    // Indices 0 to 5, 6 to 14 and 15 to 17, with no gap between them; kGapped leaves out 6 to 8.
    shapes[kMeshA] = ShapeOf({{0, 6}, {6, 9}, {15, 3}}, true);
    shapes[kMeshB] = ShapeOf({{0, 12}}, true);
    shapes[kSharedVertices] = ShapeOf({{0, 6}, {6, 6}}, false);
    shapes[kGapped] = ShapeOf({{0, 6}, {9, 6}}, true);
  }
  bool TextureOpaque(TextureId texture) const override { return texture == kOpaquePicture; }
  const MeshShape& Shape(MeshId mesh) const override { return shapes.at(mesh); }
  bool SubsetConvex(MeshId mesh, std::uint32_t subset) override {
    // Counted so that a test can tell whether the question was put at all, not just how it was
    // answered.
    ++convexAsks;
    return convex.count({mesh, subset}) != 0;
  }
  std::map<MeshId, MeshShape> shapes;
  std::set<std::pair<MeshId, std::uint32_t>> convex;
  int convexAsks = 0;
};

// The other fields stay zero. The alpha goes into the fourth diffuse component, where
// CommandRecorder puts the material's alpha for a lit mesh.
DrawRecord RecordWith(const float wvp[16], float diffuseAlpha = 1.0f) {
  DrawRecord record{};
  std::memcpy(record.worldViewProjection, wvp, sizeof record.worldViewProjection);
  record.litDiffuse[3] = diffuseAlpha;
  return record;
}

// Under this transform positions are clip coordinates already: the volume is -1 to 1 in x and y
// and 0 to 1 in z.
constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Records a draw through AddDraw, which either extends the last command or opens a new one when
// the batch state differs. Tests rely on this to steer where commands begin.
void AddMesh(RecordedFrame& frame, MeshId mesh, std::uint32_t subset, RenderStates states = {},
             const float* wvp = kIdentity, float diffuseAlpha = 1.0f, TextureId texture = kNoTexture) {
  RecordedDraw draw;
  draw.mesh = mesh;
  draw.subset = subset;
  frame.AddDraw(BatchState{states, texture, false}, draw, RecordWith(wvp, diffuseAlpha));
}

void AddQuad(RecordedFrame& frame, const QuadVertex corners[4], RenderStates states = {},
             TextureId texture = kNoTexture, const float* wvp = kIdentity) {
  RecordedDraw draw;
  // Taken before the corners are pushed, so it is the index of the quad about to be added: 0 for
  // the first, 1 once four vertices are there.
  draw.quad = static_cast<std::uint32_t>(frame.quadVertices.size() / 4);
  for (int i = 0; i < 4; ++i) frame.quadVertices.push_back(corners[i]);
  frame.AddDraw(BatchState{states, texture, false}, draw, RecordWith(wvp));
}

// A clear goes into the command list directly and has no draw or record. The next draw opens a
// command of its own, so after one clear the first draw is in command 1.
void AddClear(RecordedFrame& frame, bool target, bool depth, float depthValue = 1.0f) {
  Command clear;
  clear.kind = CommandKind::Clear;
  clear.clearTarget = target;
  clear.clearDepth = depth;
  clear.clearDepthValue = depthValue;
  frame.commands.push_back(clear);
}

TEST(DrawPlan, DrawsUnderOneBatchShareACommandUntilTheStateChanges) {
  RecordedFrame frame;
  RenderStates unlit;
  unlit.lighting = false;
  AddMesh(frame, kMeshA, 0);
  AddMesh(frame, kMeshA, 1);
  AddMesh(frame, kMeshA, 2, unlit);
  AddMesh(frame, kMeshB, 0, unlit, kIdentity, 1.0f, kOpaquePicture);
  // The first two draws share a command, the third differs in lighting, and the fourth in its
  // texture alone.
  ASSERT_EQ(frame.commands.size(), 3u);
  EXPECT_EQ(frame.commands[0].drawCount, 2u);
  EXPECT_EQ(frame.commands[1].firstDraw, 2u);
  EXPECT_EQ(frame.commands[2].firstDraw, 3u);
  // Sharing a command does not share a record: each draw keeps its own transform and colours.
  EXPECT_EQ(frame.records.size(), frame.draws.size());
}

// A run is the stretch of draws that can go out as one instanced draw: perInstance counts the
// draws in one pass over neighbouring subsets, instances how often that pass occurs, and
// indexCount the indices of a single pass.
TEST(DrawPlan, MeshRunsJoinSubsetsInARowAndTheirRepeats) {
  struct Draw {
    MeshId mesh;
    std::uint32_t subset;
  };
  // Subsets 0 and 1 of kMeshA, three times over, are 6 + 9 = 15 indices in 3 instances, not 45 in
  // one. Where a repeat breaks off, as in the last case, the run stays at one instance of 18
  // indices and the two draws left over are for a later run.
  const struct {
    const char* name;
    std::vector<Draw> draws;
    std::uint32_t end;  // 0: all of them
    std::uint32_t perInstance;
    std::uint32_t instances;
    std::uint32_t indexCount;
  } cases[] = {
      {"a whole mesh in order", {{kMeshA, 0}, {kMeshA, 1}, {kMeshA, 2}}, 0, 3, 1, 18},
      {"the same two subsets three times",
       {{kMeshA, 0}, {kMeshA, 1}, {kMeshA, 0}, {kMeshA, 1}, {kMeshA, 0}, {kMeshA, 1}}, 0, 2, 3, 15},
      {"one subset again and again", {{kMeshA, 2}, {kMeshA, 2}, {kMeshA, 2}}, 0, 1, 3, 3},
      {"a run from the middle, then a part of it", {{kMeshA, 1}, {kMeshA, 2}, {kMeshA, 1}}, 0, 2, 1, 12},
      {"another mesh ends the run", {{kMeshA, 0}, {kMeshB, 0}}, 0, 1, 1, 6},
      {"subsets out of order", {{kMeshA, 1}, {kMeshA, 0}}, 0, 1, 1, 9},
      {"the command's end ends the run", {{kMeshA, 0}, {kMeshA, 1}, {kMeshA, 2}}, 2, 2, 1, 15},
      {"subsets sharing vertices go one by one", {{kSharedVertices, 0}, {kSharedVertices, 1}}, 0, 1, 1, 6},
      {"indices between subsets keep them apart", {{kGapped, 0}, {kGapped, 1}}, 0, 1, 1, 6},
      {"a repeat must be whole", {{kMeshA, 0}, {kMeshA, 1}, {kMeshA, 2}, {kMeshA, 0}, {kMeshA, 1}}, 0, 3, 1, 18},
  };
  FakeResources resources;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordedFrame frame;
    // All draws have the same states and transform, so only the mesh, the subset order and the end
    // given can cut a run short.
    for (const Draw& d : c.draws) AddMesh(frame, d.mesh, d.subset);
    const std::uint32_t end = c.end != 0 ? c.end : static_cast<std::uint32_t>(frame.draws.size());
    const MeshRun run = PlanMeshRun(frame, 0, end, resources.Shape(c.draws[0].mesh));
    EXPECT_EQ(run.perInstance, c.perInstance);
    EXPECT_EQ(run.instances, c.instances);
    EXPECT_EQ(run.indexCount, c.indexCount);
  }
}

TEST(DrawPlan, OnlyChunksInsideTheClipVolumeAreSentAndNeighboursJoin) {
  MeshShape shape;
  shape.subsetsOwnTheirVertices = true;
  MeshSubset subset;
  subset.firstIndex = 0;
  subset.indexCount = 15;
  // Both entries start as copies; the second is then moved to follow the first, covering indices
  // 15 to 20.
  shape.subsets = {subset, subset};
  shape.subsets[1].firstIndex = 15;
  shape.subsets[1].indexCount = 6;
  // x: inside, inside, beyond the right edge, inside, inside | inside, behind the camera
  shape.chunks = {{0, 3, BoxAt(-0.9f, -0.5f)}, {3, 3, BoxAt(-0.5f, 0.0f)}, {6, 3, BoxAt(1.5f, 2.0f)},
                  {9, 3, BoxAt(0.0f, 0.5f)},   {12, 3, BoxAt(0.5f, 0.999f)},
                  {15, 3, BoxAt(0.0f, 0.5f)},  {18, 3, BoxAt(0.0f, 0.5f, -2.0f, -1.0f)}};
  // Chunks 0 to 4 belong to the first subset, 5 and 6 to the second.
  shape.firstChunk = {0, 5, 7};
  RecordedFrame frame;
  // The mesh id is only a label here: the index ranges come from the shape built above, not from
  // FakeResources.
  AddMesh(frame, kMeshA, 0);
  AddMesh(frame, kMeshA, 1);
  std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
  VisibleRanges(frame, shape, 0, 0, 2, [&](const IndexRange& r) { ranges.emplace_back(r.first, r.count); });
  // Chunks 0 and 1 join to indices 0 to 5. The chunk at index 6 is off the right edge and breaks
  // the range; those at 9, 12 and 15 join to nine indices, across the border between the subsets,
  // and the one at 18 is dropped.
  const std::vector<std::pair<std::uint32_t, std::uint32_t>> expected = {{0, 6}, {9, 9}};
  EXPECT_EQ(ranges, expected);
}

TEST(DrawPlan, ABoxIsOutsideOnlyWhenWhollyBeyondOnePlane) {
  // A box may be dropped only if all of it lies beyond the same plane. In the last case all eight
  // corners are outside the volume, but on different sides, and the box still passes through the
  // view. A box starting exactly at the edge is kept, because dropping a visible mesh is worse
  // than drawing a hidden one.
  const struct {
    const char* name;
    Box box;
    bool outside;
  } cases[] = {
      {"inside", BoxAt(-0.5f, 0.5f), false},
      {"across the left edge", BoxAt(-2.0f, -0.5f), false},
      {"beyond the right edge", BoxAt(1.1f, 2.0f), true},
      {"on the edge, within rounding", BoxAt(1.0f, 2.0f), false},
      {"behind the near plane", BoxAt(-0.5f, 0.5f, -1.0f, -0.1f), true},
      {"past the far plane", BoxAt(-0.5f, 0.5f, 1.5f, 2.0f), true},
      {"beyond two planes but not wholly beyond either", Box{{-3, -3, 0.5f}, {3, 3, 0.6f}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OutsideClipVolume(c.box.lo, c.box.hi, kIdentity), c.outside);
  }
}

// A draw counts as opaque when it replaces colour and writes depth wherever it lands. Blending
// with full alpha does so, provided no texel, corner or blend factor lets the old colour through.
TEST(DrawPlan, DrawsAreOpaqueOnlyWhenNothingUnderThemShows) {
  RenderStates plain;
  RenderStates noDepthWrite;
  noDepthWrite.zWriteEnable = false;
  RenderStates noBlend;
  noBlend.alphaBlendEnable = false;
  RenderStates additive;
  // The old colour is then kept in full and added to, so even a source alpha of 1 hides nothing.
  additive.destBlend = Blend::One;
  RenderStates unlit;
  unlit.lighting = false;
  const QuadVertex solid[4] = {{0, 0, 0.5f, 0xffffffffu, 0, 0, 0}, {1, 0, 0.5f, 0xffffffffu, 1, 0, 0},
                               {1, 1, 0.5f, 0xffffffffu, 1, 1, 0}, {0, 1, 0.5f, 0xffffffffu, 0, 1, 0}};
  QuadVertex seeThrough[4];
  std::copy(solid, solid + 4, seeThrough);
  // Alpha is the top byte: 0xfe is 254 of 255, the smallest step below solid, and in one corner
  // only.
  seeThrough[2].color = 0xfeffffffu;
  const struct {
    const char* name;
    bool quad;
    const QuadVertex* corners;
    RenderStates states;
    TextureId texture;
    float diffuseAlpha;
    bool opaque;
  } cases[] = {
      {"a lit mesh of full alpha", false, nullptr, plain, kNoTexture, 1.0f, true},
      {"a lit mesh of partial alpha", false, nullptr, plain, kNoTexture, 0.5f, false},
      {"an unlit mesh: its alpha is 1", false, nullptr, unlit, kNoTexture, 0.5f, true},
      {"no depth write", false, nullptr, noDepthWrite, kNoTexture, 1.0f, false},
      {"no blending at all", false, nullptr, noBlend, kClearPicture, 0.5f, true},
      {"added onto what is there", false, nullptr, additive, kNoTexture, 1.0f, false},
      {"an opaque picture", false, nullptr, plain, kOpaquePicture, 1.0f, true},
      {"a picture with clear texels", false, nullptr, plain, kClearPicture, 1.0f, false},
      {"a quad of solid corners", true, solid, plain, kNoTexture, 1.0f, true},
      {"a quad with one corner short of solid", true, seeThrough, plain, kNoTexture, 1.0f, false},
  };
  // Const, so SubsetConvex cannot be called on it: opacity has to be decided without the costly
  // convexity question.
  const FakeResources resources;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordedFrame frame;
    if (c.quad) AddQuad(frame, c.corners, c.states, c.texture);
    else AddMesh(frame, kMeshA, 0, c.states, kIdentity, c.diffuseAlpha, c.texture);
    EXPECT_EQ(DrawsOpaque(frame, frame.commands[0], resources), c.opaque);
  }
}

// A sky: clear the depth, draw one convex opaque mesh, then the scene.
TEST(DrawPlan, OnlyAConvexOpaqueMeshJustAfterADepthClearAndInFrontOfItIsABackground) {
  RenderStates blended;
  blended.zWriteEnable = false;
  // The sky is unlit and the scene lit, so the scene's draw opens command 2 and does not join the
  // sky's.
  RenderStates unlit;
  unlit.lighting = false;
  // z pushed to the far plane: the box's corners reach depth 1.
  constexpr float kAtFarPlane[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1};
  // Each case after the first spoils one condition. The sky's box has depth 0.2 to 0.4: in front
  // of a clear to 1, but partly behind a clear to 0.3. kAtFarPlane gives z = 1 for any point, and
  // equal to the cleared depth is not in front of it. Only the first two cases get as far as
  // asking about convexity.
  const struct {
    const char* name;
    bool clearDepth;
    bool skyConvex;
    int skyDraws;
    const float* skyTransform;
    float clearDepthValue;
    RenderStates afterStates;
    bool anythingAfter;
    bool background;
    bool convexityAsked;
  } cases[] = {
      {"the sky", true, true, 1, kIdentity, 1.0f, RenderStates{}, true, true, true},
      {"not convex", true, false, 1, kIdentity, 1.0f, RenderStates{}, true, false, true},
      {"after a colour clear only", false, true, 1, kIdentity, 1.0f, RenderStates{}, true, false, false},
      {"two draws in its command", true, true, 2, kIdentity, 1.0f, RenderStates{}, true, false, false},
      {"touching the cleared depth", true, true, 1, kAtFarPlane, 1.0f, RenderStates{}, true, false, false},
      {"behind a nearer clear", true, true, 1, kIdentity, 0.3f, RenderStates{}, true, false, false},
      {"blended draws after it", true, true, 1, kIdentity, 1.0f, blended, true, false, false},
      {"nothing after it", true, true, 1, kIdentity, 1.0f, RenderStates{}, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeResources resources;
    if (c.skyConvex) resources.convex.insert({kMeshB, 0});
    RecordedFrame frame;
    AddClear(frame, true, c.clearDepth, c.clearDepthValue);
    // Two sky draws have equal states and fall into one command, which then holds more than a
    // single mesh.
    for (int i = 0; i < c.skyDraws; ++i) AddMesh(frame, kMeshB, 0, unlit, c.skyTransform);
    if (c.anythingAfter) AddMesh(frame, kMeshA, 0, c.afterStates);
    EXPECT_EQ(IsBackground(frame, 1, resources), c.background);
    EXPECT_EQ(resources.convexAsks > 0, c.convexityAsked) << "the read-back is asked for last";
    EXPECT_FALSE(IsBackground(frame, 0, resources)) << "a clear is no background";
  }
}

// Drawn after opaque commands, the background is needed only where they left the cleared depth. It
// must not pass a blended command: that one mixes with the background behind it and writes no
// depth to protect its pixels.
TEST(DrawPlan, TheBackgroundGoesAfterTheOpaqueCommandsStraightAfterIt) {
  RenderStates unlit;
  unlit.lighting = false;
  RenderStates blended;
  blended.zWriteEnable = false;
  FakeResources resources;
  RecordedFrame frame;
  AddClear(frame, true, true);
  AddMesh(frame, kMeshB, 0, unlit);
  AddMesh(frame, kMeshA, 0);
  AddMesh(frame, kMeshA, 1, unlit);
  AddMesh(frame, kMeshA, 2, blended);
  AddMesh(frame, kMeshA, 0);
  // One command for each call, since neighbours differ in state: the clear is 0, the sky 1, the
  // opaque draws 2 and 3, the blended draw 4. Command 5 is opaque again but lies behind the
  // blended one, so the answer stays 3.
  ASSERT_EQ(frame.commands.size(), 6u);
  EXPECT_EQ(LastOpaqueAfter(frame, 1, resources), 3u);
}

// The rule is checked triangle by triangle: the vertices in use must not lie on both sides of its
// plane.
TEST(DrawPlan, TrianglesBoundAConvexShapeOnlyWhenNoneHasVerticesOnBothSides) {
  // A tetrahedron, and the same with its fourth corner pushed through the base.
  const std::vector<Vec3> corners = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.2f, 0.2f, -1}};
  const std::vector<std::uint32_t> tetrahedron = {0, 1, 2, 0, 1, 3, 0, 2, 3, 1, 2, 3};
  // The added triangle brings in corner 4 at z = -1, while corner 3 is at z = 1, so the base in
  // the plane z = 0 has vertices on both sides.
  const std::vector<std::uint32_t> dented = {0, 1, 2, 0, 1, 3, 0, 2, 3, 1, 2, 3, 0, 1, 4};
  // Both triangles repeat a corner and have no area. With no plane to test nothing could fail, so
  // this must be refused outright.
  const std::vector<std::uint32_t> flat = {0, 0, 1, 2, 2, 2};
  EXPECT_TRUE(TrianglesBoundConvexShape(corners, tetrahedron.data(), tetrahedron.size()));
  EXPECT_FALSE(TrianglesBoundConvexShape(corners, dented.data(), dented.size()));
  EXPECT_FALSE(TrianglesBoundConvexShape(corners, flat.data(), flat.size())) << "no plane at all";
  // Only the first three indices are read. Corners 3 and 4 lie on either side of this triangle but
  // are not indexed, so they do not count.
  EXPECT_TRUE(TrianglesBoundConvexShape(corners, tetrahedron.data(), 3)) << "one triangle";
}

// Pixels of a 640 x 480 viewport to clip space, rows down, as the sprite maps them.
constexpr float kPixels[16] = {2.0f / 640, 0, 0, 0, 0, -2.0f / 480, 0, 0, 0, 0, 1, 0, -1, 1, 0.5f, 1};

// A 256 x 256 picture, solid in a 32-texel frame and clear inside it.
Image FramedPicture() {
  Image image;
  image.width = 256;
  image.height = 256;
  image.mipLevels = 1;
  // Fills colour and alpha alike; the loop then clears alpha alone for texels 32 to 223 each way,
  // so the clear middle is 192 texels wide and still has white as its colour.
  image.rgba.assign(256 * 256 * 4, 255);
  for (int y = 32; y < 224; ++y) {
    for (int x = 32; x < 224; ++x) image.rgba[(static_cast<std::size_t>(y) * 256 + x) * 4 + 3] = 0;
  }
  return image;
}

TEST(DrawPlan, AScreenAlignedQuadLeavesOutOnlyWhatSamplesClearTexels) {
  ClearTexelMap clear;
  clear.Build(FramedPicture());
  // Holds a pointer to the map, which therefore has to outlive it.
  const HolePicture picture{&clear, 256, 256};
  const PixelRect viewport{0, 0, 640, 480};
  const auto corner = [](float x, float y, float u, float v) {
    return QuadVertex{x, y, 0.0f, 0xffffffffu, u, v, 0};
  };
  const QuadVertex oneToOne[4] = {corner(100, 100, 0, 0), corner(356, 100, 1, 0),
                                  corner(356, 356, 1, 1), corner(100, 356, 0, 1)};
  const QuadVertex otherTurn[4] = {corner(100, 100, 0, 0), corner(100, 356, 0, 1),
                                   corner(356, 356, 1, 1), corner(356, 100, 1, 0)};
  // Here 50 pixels show 256 texels, so the clear middle is only about 37 pixels wide.
  const QuadVertex small[4] = {corner(100, 100, 0, 0), corner(150, 100, 1, 0),
                               corner(150, 150, 1, 1), corner(100, 150, 0, 1)};
  // The right side sits 10 pixels lower than the left, so no upright rectangle matches its edges.
  const QuadVertex slanted[4] = {corner(100, 100, 0, 0), corner(356, 110, 1, 0),
                                 corner(356, 366, 1, 1), corner(100, 356, 0, 1)};
  const struct {
    const char* name;
    const QuadVertex* corners;
    bool hole;
  } cases[] = {
      {"drawn one texel a pixel", oneToOne, true},
      {"corners in the other turn", otherTurn, true},
      {"too small to pay", small, false},
      {"not upright", slanted, false},
  };
  // One scratch serves all the cases, so a result must not depend on what the call before left in
  // it.
  HoleScratch scratch;
  scratch.Reserve();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordedFrame frame;
    RenderStates overlay;
    // Blending stays on and depth is off, a state that StatesMayLeaveHoles accepts.
    overlay.zEnable = false;
    AddQuad(frame, c.corners, overlay, kClearPicture, kPixels);
    PixelRect box;
    PixelRect hole;
    ASSERT_EQ(FindClearHole(frame, 0, picture, viewport, scratch, box, hole), c.hole);
    if (!c.hole) continue;
    // GL rows count up from the bottom: the quad is pixels 124..380 there.
    // The box takes in every pixel the quad touches, rounding outwards.
    EXPECT_NEAR(box.x0, 100, 1);
    EXPECT_NEAR(box.x1, 356, 1);
    EXPECT_NEAR(box.y0, 124, 1);
    EXPECT_NEAR(box.y1, 380, 1);
    // Within the clear middle (texels 32..224) less the filter's reach.
    EXPECT_GE(hole.x0, 100 + 32 + 1);
    EXPECT_LE(hole.x1, 100 + 224 - 1);
    EXPECT_GE(hole.y0, 124 + 32 + 1);
    EXPECT_LE(hole.y1, 124 + 224 - 1);
    // The limits above allow at most 190 pixels; without a least size a hole of one pixel would
    // pass them.
    EXPECT_GE(hole.x1 - hole.x0, 128);
    EXPECT_GE(hole.y1 - hole.y0, 128);
  }
}

// Rectangles take in x0 and y0 but not x1 and y1, so bands can touch without sharing a pixel.
// Holes are left in blended draws, where a pixel covered twice would be blended twice and one
// covered by no band would be missing.
TEST(DrawPlan, TheBandsRoundAHoleCoverTheRestOfTheBoxOnce) {
  const PixelRect box{10, 20, 110, 90};
  // Off centre, with margins of 20 and 40 in x and 20 and 30 in y, so that swapped sides do not go
  // unnoticed.
  const PixelRect hole{30, 40, 70, 60};
  PixelRect bands[4];
  BandsAroundHole(box, hole, bands);
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      int covered = 0;
      for (const PixelRect& b : bands) covered += (x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1) ? 1 : 0;
      const bool inHole = x >= hole.x0 && x < hole.x1 && y >= hole.y0 && y < hole.y1;
      ASSERT_EQ(covered, inHole ? 0 : 1) << x << "," << y;
    }
  }
}

// Pixels may be left out only if drawing a texel of alpha 0 there would change nothing, neither
// colour nor depth.
TEST(DrawPlan, OnlyBlendedOverlaysThatWriteNoDepthMayLeaveHoles) {
  RenderStates overlay;
  // Turning the depth test off is enough: zWriteEnable keeps its default, and no depth is written
  // without the test.
  overlay.zEnable = false;
  RenderStates additive = overlay;
  // Adding a source scaled by alpha 0 adds nothing, so the old colour stays as it was.
  additive.destBlend = Blend::One;
  RenderStates depthWritten;
  RenderStates depthTestedOnly;
  depthTestedOnly.zWriteEnable = false;
  RenderStates unblended = overlay;
  unblended.alphaBlendEnable = false;
  RenderStates sourceOne = overlay;
  // The source colour is then added unscaled, so a texel of alpha 0 that still has a colour would
  // show.
  sourceOne.srcBlend = Blend::One;
  EXPECT_TRUE(StatesMayLeaveHoles(overlay));
  EXPECT_TRUE(StatesMayLeaveHoles(additive));
  EXPECT_TRUE(StatesMayLeaveHoles(depthTestedOnly));
  EXPECT_FALSE(StatesMayLeaveHoles(depthWritten));
  EXPECT_FALSE(StatesMayLeaveHoles(unblended));
  EXPECT_FALSE(StatesMayLeaveHoles(sourceOne));
}

}  // namespace
