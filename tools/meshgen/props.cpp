#include "tools/meshgen/props.h"

#include <cmath>

#include "tools/meshgen/palette.h"
#include "tools/meshgen/textures.h"

namespace meshgen {

namespace {

using namespace palette;
constexpr float kPi = 3.14159265f;

// A prism from a convex outline in the xy plane (listed clockwise seen from -z).
void Extrude(MeshBuilder& mesh, const std::vector<V3>& outline, float z0, float z1, int material) {
  const size_t n = outline.size();
  for (size_t i = 1; i + 1 < n; ++i) {
    auto at = [](V3 p, float z) { return V3{p.x, p.y, z}; };
    mesh.Tri(at(outline[0], z0), at(outline[i], z0), at(outline[i + 1], z0), material);
    mesh.Tri(at(outline[0], z1), at(outline[i + 1], z1), at(outline[i], z1), material);
  }
  for (size_t i = 0; i < n; ++i) {
    const V3 a = outline[i], b = outline[(i + 1) % n];
    mesh.Quad(V3{a.x, a.y, z1}, V3{b.x, b.y, z1}, V3{b.x, b.y, z0}, V3{a.x, a.y, z0}, material);
  }
}

// Cylinder wall seen from inside.
void InwardWall(MeshBuilder& mesh, float r0, float y0, float r1, float y1, int segments,
                const std::function<int(int)>& material) {
  for (int i = 0; i < segments; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float b = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    const V3 a0{r0 * std::sin(a), y0, r0 * std::cos(a)}, b0{r0 * std::sin(b), y0, r0 * std::cos(b)};
    const V3 a1{r1 * std::sin(a), y1, r1 * std::cos(a)}, b1{r1 * std::sin(b), y1, r1 * std::cos(b)};
    mesh.Quad(a0, a1, b1, b0, material(i));
  }
}

// Flat ring facing up; keep(i) picks which segments exist.
void Annulus(MeshBuilder& mesh, float inner, float outer, float y, int segments,
             const std::function<int(int)>& material, const std::function<bool(int)>& keep) {
  for (int i = 0; i < segments; ++i) {
    if (!keep(i)) continue;
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float b = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    const V3 ai{inner * std::sin(a), y, inner * std::cos(a)}, bi{inner * std::sin(b), y, inner * std::cos(b)};
    const V3 ao{outer * std::sin(a), y, outer * std::cos(a)}, bo{outer * std::sin(b), y, outer * std::cos(b)};
    mesh.Quad(ai, bi, bo, ao, material(i));
  }
}

MeshBuilder Body() {
  MeshBuilder m;
  const int blue = m.AddMaterial(Paint(kBlue));
  const int red = m.AddMaterial(Paint(kRed));
  const int yellow = m.AddMaterial(Paint(kYellow));
  const int white = m.AddMaterial(Paint(kWhite));
  const int skin = m.AddMaterial(Paint(kSkin));
  Box(m, {-0.26f, 0.55f, -0.16f}, {0.26f, 0.82f, 0.16f}, blue);  // trunks
  Lathe(m, {0.27f, 0.25f, 0.2f}, {0.78f, 1.15f, 1.48f}, 8,
        [&](int, int seg) { return seg % 2 == 0 ? red : yellow; });
  Frustum(m, 0.2f, 1.46f, 0.0f, 1.46f, 8, red, false, false);  // shoulders closed
  Lathe(m, {0.2f, 0.36f, 0.16f}, {1.42f, 1.52f, 1.6f}, 10, [&](int, int) { return white; });  // ruff
  m.SetTransform(Translate({0, 1.76f, 0}));
  Sphere(m, 0.19f, 8, 6, [&](int, int) { return skin; });
  m.SetTransform(Translate({0, 1.74f, 0.19f}));
  Sphere(m, 0.06f, 6, 4, [&](int, int) { return red; });  // nose
  m.SetTransform(Affine{});
  Frustum(m, 0.17f, 1.88f, 0.0f, 2.24f, 8, yellow, true, false);  // hat
  m.SetTransform(Translate({0, 2.26f, 0}));
  Sphere(m, 0.06f, 6, 4, [&](int, int) { return white; });
  m.SetTransform(Affine{});
  Box(m, {-0.05f, 1.0f, 0.2f}, {0.05f, 1.1f, 0.27f}, white);  // buttons
  Box(m, {-0.05f, 1.22f, 0.17f}, {0.05f, 1.32f, 0.24f}, white);
  return m;
}

// One limb: from the joint at the origin along +y, about 0.7 long, ending in a
// glove or shoe. Arms are raised by their swing, legs flipped to hang down.
MeshBuilder Limb() {
  MeshBuilder m;
  const int blue = m.AddMaterial(Paint(kBlue));
  const int white = m.AddMaterial(Paint(kWhite));
  Box(m, {-0.065f, 0.0f, -0.065f}, {0.065f, 0.58f, 0.065f}, blue);
  m.SetTransform(Translate({0, 0.64f, 0}));
  Sphere(m, 0.1f, 6, 4, [&](int, int) { return white; });
  return m;
}

MeshBuilder Wing(bool right) {
  MeshBuilder m;
  const int white = m.AddMaterial(Paint(kWhite, 0.8f));
  const int sky = m.AddMaterial(Paint(kSky, 0.8f));
  for (int k = 0; k < 3; ++k) {
    const float tilt = (static_cast<float>(k) * 22.0f - 10.0f) * kPi / 180.0f;
    const float len = 1.1f + 0.25f * static_cast<float>(k);
    Affine place = RotateZ(-tilt);
    if (right) place = Then(place, Scale(-1, 1, 1));
    m.SetTransform(place);
    Box(m, {-len, -0.09f, -0.03f}, {-0.1f, 0.09f, 0.03f}, white);
    Box(m, {-len - 0.3f, -0.07f, -0.025f}, {-len, 0.07f, 0.025f}, sky);
  }
  return m;
}

// Balls roll about x, so their pole points along x.
MeshBuilder Ball(const std::function<int(MeshBuilder&, int ring, int seg)>& pick) {
  MeshBuilder m;
  m.SetTransform(RotateZ(kPi / 2));
  Sphere(m, 1.0f, 12, 8, [&](int ring, int seg) { return pick(m, ring, seg); });
  return m;
}

MeshBuilder MiniBall() {
  MeshBuilder m;
  const int red = m.AddMaterial(Paint(kRed, 0.8f));
  const int yellow = m.AddMaterial(Paint(kYellow, 0.8f));
  const int blue = m.AddMaterial(Paint(kBlue, 0.8f));
  m.SetTransform(RotateZ(kPi / 2));
  Sphere(m, 0.7f, 9, 6, [&](int, int seg) { return seg % 3 == 0 ? red : (seg % 3 == 1 ? yellow : blue); });
  return m;
}

MeshBuilder Pin() {
  MeshBuilder m;
  const int white = m.AddMaterial(Paint(kWhite, 0.8f));
  const int red = m.AddMaterial(Paint(kRed, 0.8f));
  Lathe(m, {0.0f, 0.26f, 0.36f, 0.32f, 0.16f, 0.12f, 0.16f, 0.12f, 0.0f},
        {-1.1f, -1.05f, -0.6f, -0.15f, 0.3f, 0.55f, 0.78f, 1.02f, 1.1f}, 8,
        [&](int band, int) { return (band == 4 || band == 5 || band == 0) ? red : white; });
  return m;
}

MeshBuilder Knife() {
  MeshBuilder m;
  const int steel = m.AddMaterial(Paint(kSteel, 0.85f));
  const int brown = m.AddMaterial(Paint(kBrown));
  const int yellow = m.AddMaterial(Paint(kYellow));
  Extrude(m, {{-0.18f, -0.2f, 0}, {-0.14f, 0.9f, 0}, {0.0f, 1.35f, 0}, {0.18f, 0.95f, 0}, {0.18f, -0.2f, 0}},
          -0.04f, 0.04f, steel);
  Box(m, {-0.38f, -0.32f, -0.1f}, {0.38f, -0.2f, 0.1f}, yellow);
  Box(m, {-0.1f, -1.1f, -0.1f}, {0.1f, -0.32f, 0.1f}, brown);
  return m;
}

MeshBuilder EffectRing() {
  MeshBuilder m;
  const int gold = m.AddMaterial(Paint({0.9f, 0.7f, 0.2f}, 0.9f));
  const int orange = m.AddMaterial(Paint({0.9f, 0.4f, 0.1f}, 0.9f));
  Annulus(m, 1.4f, 1.85f, 0.0f, 24, [&](int i) { return i % 4 == 0 ? orange : gold; },
          [](int i) { return i % 4 != 3; });
  return m;
}

MeshBuilder Wall() {
  MeshBuilder m;
  const int red = m.AddMaterial(Paint(kRed));
  const int yellow = m.AddMaterial(Paint(kYellow));
  const int white = m.AddMaterial(Paint(kWhite));
  Box(m, {-kWallHalfWidth, kWallBottom, -kWallHalfDepth}, {kWallHalfWidth, kWallTop - 0.5f, kWallHalfDepth}, red);
  Box(m, {-kWallHalfWidth, kWallTop - 0.5f, -kWallHalfDepth}, {kWallHalfWidth, kWallTop, kWallHalfDepth}, yellow);
  Box(m, {-kWallHalfWidth - 0.05f, 2.5f, -kWallHalfDepth - 0.05f}, {kWallHalfWidth + 0.05f, 3.5f, kWallHalfDepth + 0.05f},
      white);
  return m;
}

// Piece p: columns left to right, top row first, as the burst steps expect.
MeshBuilder WallPiece(int p) {
  MeshBuilder m;
  const int red = m.AddMaterial(Paint(kRed));
  const int yellow = m.AddMaterial(Paint(kYellow));
  const float x0 = -kWallHalfWidth + 4.0f * static_cast<float>(p % 3);
  const float mid = (kWallBottom + kWallTop) * 0.5f;
  const bool top = p < 3;
  const float y0 = top ? mid : kWallBottom, y1 = top ? kWallTop : mid;
  Box(m, {x0, y0, -kWallHalfDepth}, {x0 + 4.0f, y1 - (top ? 0.5f : 0.0f), kWallHalfDepth}, red);
  if (top) Box(m, {x0, y1 - 0.5f, -kWallHalfDepth}, {x0 + 4.0f, y1, kWallHalfDepth}, yellow);
  return m;
}

MeshBuilder House() {
  MeshBuilder m;
  const int sand = m.AddMaterial(Paint(kSand, 0.8f));
  const int ringFloor = m.AddMaterial(TexturedPaint(kWhite, TexturePath("checker_red.png"), 0.8f));
  const int red = m.AddMaterial(Paint(kRed, 0.8f));
  const int white = m.AddMaterial(Paint(kWhite, 0.8f));
  const int blue = m.AddMaterial(Paint(kBlue, 0.8f));
  const int yellow = m.AddMaterial(Paint(kYellow, 0.8f));
  const int roof = m.AddMaterial(TexturedPaint(kWhite, TexturePath("stripes_tent.png"), 0.85f));
  // Arena floor and the checkered ring the performer stands in (ball bottom at y 0.25).
  Annulus(m, 8.5f, 30.0f, 0.2f, 24, [&](int) { return sand; }, [](int) { return true; });
  for (int i = 0; i < 24; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 24.0f, b = 2 * kPi * static_cast<float>(i + 1) / 24.0f;
    auto c = [](float r, float ang) {
      const V3 p{r * std::sin(ang), 0.25f, r * std::cos(ang)};
      return Corner{p, p.x / 4.0f, p.z / 4.0f};
    };
    m.Tri(Corner{{0, 0.25f, 0}, 0, 0}, c(8.5f, a), c(8.5f, b), ringFloor);
  }
  Frustum(m, 9.0f, 0.2f, 9.0f, 0.8f, 24, red, false, false);
  InwardWall(m, 8.5f, 0.25f, 8.5f, 0.8f, 24, [&](int) { return red; });
  Annulus(m, 8.5f, 9.0f, 0.8f, 24, [&](int i) { return i % 2 ? white : yellow; }, [](int) { return true; });
  // Drums to stand on.
  for (int k = 0; k < 3; ++k) {
    const float a = 2 * kPi * static_cast<float>(k) / 3.0f + 0.6f;
    m.SetTransform(Translate({5.5f * std::sin(a), 0.25f, 5.5f * std::cos(a)}));
    Frustum(m, 1.0f, 0.0f, 1.0f, 1.2f, 12, k % 2 ? blue : red, false, true);
  }
  m.SetTransform(Affine{});
  // Bleachers in four tiers, seen from the ring.
  for (int t = 0; t < 4; ++t) {
    const float r = 14.0f + 2.5f * static_cast<float>(t), y0 = 0.2f + 1.2f * static_cast<float>(t);
    InwardWall(m, r, y0, r, y0 + 1.2f, 32, [&](int i) { return (i + t) % 2 ? blue : yellow; });
    Annulus(m, r, r + 2.5f, y0 + 1.2f, 32, [&](int) { return t % 2 ? white : red; }, [](int) { return true; });
  }
  // Striped tent wall and roof, and four masts.
  InwardWall(m, 28.0f, 0.2f, 28.0f, 14.0f, 32, [&](int i) { return i % 2 ? red : white; });
  for (int i = 0; i < 32; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 32.0f, b = 2 * kPi * static_cast<float>(i + 1) / 32.0f;
    const Corner a0{{28.0f * std::sin(a), 14.0f, 28.0f * std::cos(a)}, 0.0f, 1.0f};
    const Corner b0{{28.0f * std::sin(b), 14.0f, 28.0f * std::cos(b)}, 1.0f, 1.0f};
    const Corner apex{{0.0f, 34.0f, 0.0f}, 0.5f, 0.0f};
    m.Tri(a0, apex, b0, roof);
  }
  for (int k = 0; k < 4; ++k) {
    const float a = kPi / 4 + kPi / 2 * static_cast<float>(k);
    m.SetTransform(Translate({12.0f * std::sin(a), 0.2f, 12.0f * std::cos(a)}));
    Frustum(m, 0.35f, 0.0f, 0.3f, 28.0f, 8, blue, false, true);
  }
  m.SetTransform(Affine{});
  return m;
}

// Inward dome; band(ring, seg) gives the colour of each face.
MeshBuilder Sky(const std::function<Rgb(int ring, int seg)>& band) {
  MeshBuilder m;
  Sphere(m, kSkyRadius, 20, 12, [&](int ring, int seg) { return m.AddMaterial(Paint(band(ring, seg), 1.0f)); },
         true);
  return m;
}

Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

}  // namespace

std::vector<NamedMesh> PlayerMeshes() {
  std::vector<NamedMesh> out;
  out.push_back({"chara_a.x", Body()});
  out.push_back({"chara_b.x", Limb()});
  out.push_back({"feather_a.x", Wing(false)});
  out.push_back({"feather_b.x", Wing(true)});
  out.push_back({"ball.x", Ball([](MeshBuilder& m, int ring, int seg) {
                   if (ring == 0 || ring == 7) return m.AddMaterial(Paint(kWhite));
                   const Rgb c[3] = {kRed, kYellow, kBlue};
                   return m.AddMaterial(Paint(c[seg % 3]));
                 })});
  out.push_back({"ball_b.x", Ball([](MeshBuilder& m, int ring, int seg) {
                   if (ring == 0 || ring == 7) return m.AddMaterial(Paint(kWhite, 0.8f));
                   return m.AddMaterial(Paint(seg % 2 ? kSky : kWhite, 0.8f));
                 })});
  out.push_back({"ball_c.x", Ball([](MeshBuilder& m, int ring, int seg) {
                   if (ring == 3 || ring == 4) return m.AddMaterial(Paint(seg % 2 ? kSteel : kIron, 0.55f));
                   return m.AddMaterial(Paint(kIron, 0.55f));
                 })});
  out.push_back({"ball_d.x", Ball([](MeshBuilder& m, int ring, int seg) {
                   if (ring == 0 || ring == 7) return m.AddMaterial(Paint(kYellow));
                   return m.AddMaterial(Paint(seg % 4 == 0 ? kWhite : kRed));
                 })});
  return out;
}

std::vector<NamedMesh> PropMeshes() {
  std::vector<NamedMesh> out;
  out.push_back({"miniball.x", MiniBall()});
  out.push_back({"pin.x", Pin()});
  out.push_back({"knife.x", Knife()});
  out.push_back({"item_ef_d_.x", EffectRing()});
  out.push_back({"wall.x", Wall()});
  const char* pieces[6] = {"wall_a.x", "wall_b.x", "wall_c.x", "wall_d.x", "wall_e.x", "wall_f.x"};
  for (int p = 0; p < 6; ++p) out.push_back({pieces[p], WallPiece(p)});
  return out;
}

std::vector<NamedMesh> BackdropMeshes() {
  std::vector<NamedMesh> out;
  out.push_back({"house.x", House()});
  // Rings run from the bottom (0) to the top (11); 6 is just above the horizon.
  out.push_back({"sky.x", Sky([](int ring, int) {
                   if (ring < 6) return Mix(kGreen, {0.55f, 0.85f, 0.45f}, static_cast<float>(ring) / 5.0f);
                   return Mix({0.85f, 0.95f, 1.0f}, {0.25f, 0.55f, 0.95f}, static_cast<float>(ring - 6) / 5.0f);
                 })});
  out.push_back({"sky2.x", Sky([](int ring, int seg) {
                   if (ring < 6) return Mix({0.35f, 0.2f, 0.35f}, {0.95f, 0.6f, 0.45f}, static_cast<float>(ring) / 5.0f);
                   const Rgb top = Mix({1.0f, 0.65f, 0.5f}, {0.35f, 0.18f, 0.55f}, static_cast<float>(ring - 6) / 5.0f);
                   return seg % 2 ? top : Mix(top, kWhite, 0.2f);  // big-top stripes
                 })});
  out.push_back({"sky3.x", Sky([](int ring, int seg) {
                   if (ring < 5) return Mix({0.1f, 0.3f, 0.15f}, {0.2f, 0.45f, 0.2f}, static_cast<float>(ring) / 4.0f);
                   if (ring < 7) return (seg % 3 == 0) ? Rgb{0.1f, 0.38f, 0.18f} : Rgb{0.16f, 0.5f, 0.22f};  // tree line
                   return Mix({0.75f, 0.92f, 0.8f}, {0.4f, 0.7f, 0.9f}, static_cast<float>(ring - 7) / 4.0f);
                 })});
  return out;
}

}  // namespace meshgen
