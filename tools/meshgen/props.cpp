#include "tools/meshgen/props.h"

#include <algorithm>
#include <cmath>

#include "tools/meshgen/palette.h"
#include "tools/meshgen/sky_texture.h"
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

// A small ellipsoid: a sphere squeezed along the axes, then placed.
void Blob(MeshBuilder& mesh, V3 centre, V3 radii, int segments, int rings, int material) {
  const Matrix previous = mesh.Transform();
  mesh.SetTransform(MatrixMultiply(MatrixMultiply(MatrixScaling(radii.x, radii.y, radii.z), Translate(centre)), previous));
  Sphere(mesh, 1.0f, segments, rings, [&](int, int) { return material; });
  mesh.SetTransform(previous);
}

// The clown, standing with its feet at the origin and facing +z (the trailing
// camera sees its back). Arms join at (+-0.1, 1.5), legs at (+-0.15, 0.7).
MeshBuilder Body() {
  MeshBuilder m;
  const int purple = m.AddMaterial(Paint(kPurple, 0.8f));
  const int yellow = m.AddMaterial(Paint(kYellow, 0.8f));
  const int white = m.AddMaterial(Paint(kWhite, 0.8f));
  const int cream = m.AddMaterial(Paint(kCream, 0.8f));
  const int skin = m.AddMaterial(Paint(kSkin, 0.8f));
  const int red = m.AddMaterial(Paint(kRed, 0.85f));
  const int orange = m.AddMaterial(Paint(kOrange, 0.85f));
  const int pink = m.AddMaterial(Paint(kPink, 0.8f));
  const int black = m.AddMaterial(Paint(kBlack, 0.6f));
  // Puffed shorts and a harlequin tunic.
  Lathe(m, {0.18f, 0.3f, 0.33f, 0.28f}, {0.55f, 0.62f, 0.74f, 0.86f}, 10,
        [&](int, int seg) { return seg % 2 ? purple : yellow; });
  Frustum(m, 0.18f, 0.55f, 0.0f, 0.55f, 10, purple, false, false);
  Lathe(m, {0.28f, 0.32f, 0.31f, 0.25f}, {0.84f, 1.02f, 1.25f, 1.47f}, 8,
        [&](int band, int seg) { return (band + seg) % 2 ? purple : yellow; });
  Frustum(m, 0.25f, 1.47f, 0.0f, 1.5f, 8, purple, false, false);
  // Frilled ruff.
  Lathe(m, {0.2f, 0.44f, 0.18f}, {1.43f, 1.52f, 1.61f}, 14, [&](int, int seg) { return seg % 2 ? white : cream; });
  Blob(m, {0, 1.05f, 0.31f}, {0.065f, 0.065f, 0.05f}, 6, 4, orange);  // pompom buttons
  Blob(m, {0, 1.28f, 0.3f}, {0.065f, 0.065f, 0.05f}, 6, 4, orange);
  Blob(m, {0, 1.2f, -0.31f}, {0.09f, 0.09f, 0.05f}, 6, 4, orange);  // and one on the back
  // Big head with a clown face.
  Blob(m, {0, 1.86f, 0}, {0.27f, 0.27f, 0.27f}, 10, 7, skin);
  Blob(m, {0, 1.85f, 0.27f}, {0.075f, 0.075f, 0.075f}, 6, 5, red);  // nose
  for (const float side : {-1.0f, 1.0f}) {
    Blob(m, {0.09f * side, 1.95f, 0.225f}, {0.06f, 0.07f, 0.035f}, 6, 4, white);
    Blob(m, {0.09f * side, 1.945f, 0.252f}, {0.03f, 0.035f, 0.02f}, 6, 4, black);
    Blob(m, {0.16f * side, 1.8f, 0.2f}, {0.05f, 0.04f, 0.03f}, 6, 4, pink);  // cheeks
    // Orange hair puffs over the ears and round the back.
    Blob(m, {0.25f * side, 1.88f, -0.03f}, {0.11f, 0.13f, 0.13f}, 6, 5, orange);
    Blob(m, {0.17f * side, 1.94f, -0.17f}, {0.12f, 0.12f, 0.12f}, 6, 5, orange);
  }
  Blob(m, {0, 1.9f, -0.22f}, {0.13f, 0.12f, 0.09f}, 6, 5, orange);
  for (int i = -2; i <= 2; ++i) {  // smile
    const float x = 0.045f * static_cast<float>(i), y = 1.755f + 0.012f * static_cast<float>(i * i);
    const float z = std::sqrt(std::max(0.0f, 0.27f * 0.27f - x * x - (y - 1.86f) * (y - 1.86f)));
    Box(m, {x - 0.026f, y - 0.016f, z - 0.02f}, {x + 0.026f, y + 0.016f, z + 0.012f}, red);
  }
  // Striped cone hat with a pompom, sitting a little back on the head.
  m.SetTransform(MatrixMultiply(Translate({0, -2.06f, 0}), MatrixMultiply(MatrixRotationX(-0.18f), Translate({0, 2.06f, -0.02f}))));
  Frustum(m, 0.23f, 2.04f, 0.23f, 2.08f, 12, yellow, true, true);
  Lathe(m, {0.19f, 0.155f, 0.12f, 0.085f, 0.05f, 0.0f}, {2.08f, 2.18f, 2.28f, 2.38f, 2.48f, 2.58f}, 10,
        [&](int band, int) { return band % 2 ? white : red; });
  Blob(m, {0, 2.6f, 0}, {0.08f, 0.08f, 0.08f}, 6, 5, yellow);
  m.SetTransform(MatrixIdentity());
  return m;
}

// One limb: from the joint at the origin along +y, about 0.7 long, ending in a
// big red glove or shoe that points forward (+z) both as an arm and, turned
// over, as a leg.
MeshBuilder Limb() {
  MeshBuilder m;
  const int yellow = m.AddMaterial(Paint(kYellow, 0.8f));
  const int purple = m.AddMaterial(Paint(kPurple, 0.8f));
  const int white = m.AddMaterial(Paint(kWhite, 0.8f));
  const int red = m.AddMaterial(Paint(kRed, 0.85f));
  Frustum(m, 0.09f, 0.0f, 0.085f, 0.2f, 8, yellow, true, false);
  Frustum(m, 0.085f, 0.2f, 0.08f, 0.3f, 8, purple, false, false);
  Frustum(m, 0.08f, 0.3f, 0.075f, 0.5f, 8, yellow, false, false);
  Frustum(m, 0.11f, 0.5f, 0.11f, 0.56f, 10, white, true, true);  // cuff
  Blob(m, {0, 0.64f, 0.05f}, {0.11f, 0.095f, 0.16f}, 8, 6, red);
  return m;
}

// One feather in the wing's plane: a convex leaf from root along angle
// (radians, 0 = straight out along -x, positive = up), white with a coloured tip.
void Feather(MeshBuilder& m, V3 root, float angle, float length, float width, float z, int body, int tip) {
  const V3 dir{-std::cos(angle), std::sin(angle), 0}, side{std::sin(angle), std::cos(angle), 0};
  auto at = [&](float t, float s) { return root + dir * (t * length) + side * (s * width * 0.5f); };
  auto piece = [&](std::vector<V3> outline, int material) {
    float area = 0.0f;
    for (size_t i = 0; i < outline.size(); ++i) {
      const V3 a = outline[i], b = outline[(i + 1) % outline.size()];
      area += a.x * b.y - b.x * a.y;
    }
    if (area > 0.0f) std::reverse(outline.begin(), outline.end());
    // Flat and two-sided: the vane is too thin for edges to show.
    for (size_t i = 1; i + 1 < outline.size(); ++i) {
      const V3 a{outline[0].x, outline[0].y, z}, b{outline[i].x, outline[i].y, z}, c{outline[i + 1].x, outline[i + 1].y, z};
      m.Tri(a, b, c, material);
      m.Tri(a, c, b, material);
    }
  };
  piece({at(0.0f, -0.25f), at(0.2f, -0.85f), at(0.5f, -1.0f), at(0.68f, -0.95f), at(0.68f, 0.95f), at(0.5f, 1.0f),
         at(0.2f, 0.85f), at(0.0f, 0.25f)},
        body);
  piece({at(0.68f, -0.95f), at(0.85f, -0.75f), at(0.95f, -0.45f), at(1.0f, 0.0f), at(0.95f, 0.45f),
         at(0.85f, 0.75f), at(0.68f, 0.95f)},
        tip);
}

// The left wing spreads along -x from its hanging point; the right one is its mirror.
MeshBuilder Wing(bool right) {
  MeshBuilder m;
  const int white = m.AddMaterial(Paint(kWhite, 0.85f));
  const int sky = m.AddMaterial(Paint(kSky, 0.85f));
  const int cream = m.AddMaterial(Paint(kCream, 0.85f));
  const int gold = m.AddMaterial(Paint(kYellow, 0.85f));
  if (right) m.SetTransform(MatrixScaling(-1, 1, 1));
  const float primaries[7][2] = {{-12, 1.0f}, {3, 1.35f}, {18, 1.65f}, {33, 1.85f}, {48, 1.8f}, {63, 1.55f}, {78, 1.2f}};
  for (int k = 0; k < 7; ++k) {
    Feather(m, {-0.1f, 0.0f, 0}, primaries[k][0] * kPi / 180.0f, primaries[k][1], 0.38f,
            0.035f * static_cast<float>(k) - 0.02f, k % 2 ? cream : white, sky);
  }
  // Shorter coverts on the camera's side, and a round shoulder.
  const float coverts[5] = {-4, 16, 36, 56, 74};
  for (int k = 0; k < 5; ++k) {
    Feather(m, {-0.1f, 0.02f, 0}, coverts[k] * kPi / 180.0f, 0.8f, 0.32f, -0.06f - 0.035f * static_cast<float>(k),
            white, gold);
  }
  Blob(m, {-0.2f, 0.06f, -0.12f}, {0.16f, 0.14f, 0.1f}, 8, 6, white);
  return m;
}

// Balls roll about x, so their pole points along x.
MeshBuilder Ball(const std::function<int(MeshBuilder&, int ring, int seg)>& pick) {
  MeshBuilder m;
  m.SetTransform(MatrixRotationZ(kPi / 2));
  Sphere(m, 1.0f, 12, 8, [&](int ring, int seg) { return pick(m, ring, seg); });
  return m;
}

// Red with a white band and gold studs, like its icon in the display: no
// ridden ball wears these colours, so a pick-up never reads as a ball stand.
MeshBuilder MiniBall() {
  MeshBuilder m;
  const int red = m.AddMaterial(Paint(kRed, 0.85f));
  const int white = m.AddMaterial(Paint(kWhite, 0.85f));
  const int gold = m.AddMaterial(Paint(kYellow, 0.95f));
  Sphere(m, kMiniBallRadius, 12, 8, [&](int ring, int) { return ring == 3 || ring == 4 ? white : red; });
  for (int k = 0; k < 4; ++k) {
    const float a = kPi / 2 * static_cast<float>(k) + kPi / 4;
    Blob(m, {kMiniBallRadius * std::sin(a), 0.0f, kMiniBallRadius * std::cos(a)}, {0.16f, 0.16f, 0.16f}, 6, 4, gold);
  }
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

// Light that only adds: black to the lamps, glowing by its own colour.
XMaterial Glow(Rgb colour, float strength) {
  XMaterial m;
  m.diffuse = {0.0f, 0.0f, 0.0f};
  m.emissive = {colour.r * strength, colour.g * strength, colour.b * strength};
  return m;
}

// The ball-stand beacon, drawn additively and spinning about the stand: a
// ring on the floor and a crown of light posts rising well above the ball, so
// a stand reads from far down the course. It hangs 0.5 under the stand's ball
// centre, whose floor lies 0.5 lower still.
MeshBuilder EffectRing() {
  MeshBuilder m;
  const int gold = m.AddMaterial(Glow({1.0f, 0.75f, 0.25f}, 0.55f));
  const int orange = m.AddMaterial(Glow({1.0f, 0.45f, 0.1f}, 0.55f));
  const int beamLow = m.AddMaterial(Glow({1.0f, 0.8f, 0.35f}, 0.16f));
  const int beamHigh = m.AddMaterial(Glow({1.0f, 0.8f, 0.35f}, 0.07f));
  constexpr float kFloor = -0.45f;
  Annulus(m, 1.5f, 2.3f, kFloor, 24, [&](int i) { return i % 4 == 0 ? orange : gold; },
          [](int i) { return i % 4 != 3; });
  constexpr int kPosts = 6;
  for (int k = 0; k < kPosts; ++k) {
    const float a = 2 * kPi * static_cast<float>(k) / kPosts;
    const V3 centre{2.0f * std::sin(a), 0.0f, 2.0f * std::cos(a)};
    const V3 side{0.22f * std::cos(a), 0.0f, -0.22f * std::sin(a)};
    const float heights[3] = {kFloor, 4.0f, 9.0f};
    for (int band = 0; band < 2; ++band) {
      const V3 lo{0.0f, heights[band], 0.0f}, hi{0.0f, heights[band + 1], 0.0f};
      m.Quad(centre - side + lo, centre - side + hi, centre + side + hi, centre + side + lo,
             band == 0 ? beamLow : beamHigh);
    }
  }
  Annulus(m, 1.7f, 2.3f, 9.0f, 24, [&](int) { return gold; }, [](int i) { return i % 2 == 0; });
  return m;
}

// The breakable wall: six blocks, as it bursts, in two tones with dark seams
// and a crack, so it reads as something that comes apart. The decoration
// stands 0.02 proud of the box, which alone stops the ball.
constexpr float kProud = 0.02f;

int WallBlockMaterial(int column, int row, int red, int orange) { return (column + row) % 2 ? orange : red; }

MeshBuilder Wall() {
  MeshBuilder m;
  const int red = m.AddMaterial(Paint(kRed));
  const int orange = m.AddMaterial(Paint(kOrange));
  const int yellow = m.AddMaterial(Paint(kYellow));
  const int seam = m.AddMaterial(Paint({0.35f, 0.08f, 0.08f}, 0.5f));
  const float mid = (kWallBottom + kWallTop) * 0.5f;
  for (int p = 0; p < 6; ++p) {
    const int column = p % 3, row = p < 3 ? 1 : 0;
    const float x0 = -kWallHalfWidth + 4.0f * static_cast<float>(column);
    const float y0 = row == 1 ? mid : kWallBottom, y1 = row == 1 ? kWallTop - 0.5f : mid;
    Box(m, {x0, y0, -kWallHalfDepth}, {x0 + 4.0f, y1, kWallHalfDepth}, WallBlockMaterial(column, row, red, orange));
  }
  Box(m, {-kWallHalfWidth, kWallTop - 0.5f, -kWallHalfDepth}, {kWallHalfWidth, kWallTop, kWallHalfDepth}, yellow);
  for (const float z : {-kWallHalfDepth - kProud, kWallHalfDepth + kProud}) {
    const float face = z < 0 ? -1.0f : 1.0f;
    auto panel = [&](float xa, float ya, float xb, float yb) {
      const V3 a{xa, ya, z}, b{xb, ya, z}, c{xb, yb, z}, d{xa, yb, z};
      if (face > 0) {
        m.Quad(a, b, c, d, seam);
      } else {
        m.Quad(d, c, b, a, seam);
      }
    };
    for (const float x : {-2.0f, 2.0f}) panel(x - 0.12f, kWallBottom, x + 0.12f, kWallTop - 0.5f);
    panel(-kWallHalfWidth, mid - 0.12f, kWallHalfWidth, mid + 0.12f);
    // A zigzag crack across the middle block.
    const float crack[5][2] = {{-1.2f, 5.6f}, {-0.3f, 4.4f}, {0.5f, 3.9f}, {-0.2f, 2.4f}, {0.8f, 1.2f}};
    for (int i = 0; i + 1 < 5; ++i) {
      const V3 a{crack[i][0] - 0.14f, crack[i][1], z}, b{crack[i][0] + 0.14f, crack[i][1], z};
      const V3 c{crack[i + 1][0] + 0.14f, crack[i + 1][1], z}, d{crack[i + 1][0] - 0.14f, crack[i + 1][1], z};
      if (face > 0) {
        m.Quad(d, c, b, a, seam);
        m.Quad(a, b, c, d, seam);
      } else {
        m.Quad(a, b, c, d, seam);
        m.Quad(d, c, b, a, seam);
      }
    }
  }
  return m;
}

// Piece p: columns left to right, top row first, as the burst steps expect.
MeshBuilder WallPiece(int p) {
  MeshBuilder m;
  const int red = m.AddMaterial(Paint(kRed));
  const int orange = m.AddMaterial(Paint(kOrange));
  const int yellow = m.AddMaterial(Paint(kYellow));
  const int column = p % 3, row = p < 3 ? 1 : 0;
  const float x0 = -kWallHalfWidth + 4.0f * static_cast<float>(column);
  const float mid = (kWallBottom + kWallTop) * 0.5f;
  const bool top = row == 1;
  const float y0 = top ? mid : kWallBottom, y1 = top ? kWallTop : mid;
  Box(m, {x0, y0, -kWallHalfDepth}, {x0 + 4.0f, y1 - (top ? 0.5f : 0.0f), kWallHalfDepth},
      WallBlockMaterial(column, row, red, orange));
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
  m.SetTransform(MatrixIdentity());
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
  m.SetTransform(MatrixIdentity());
  return m;
}

// Inward dome painted with one sky texture. The material glows at full
// strength so the texture shows as painted whatever the light.
MeshBuilder Sky(const std::string& texture) {
  MeshBuilder m;
  XMaterial paint = TexturedPaint({1.0f, 1.0f, 1.0f}, TexturePath(texture), 1.0f);
  paint.specular = {0.0f, 0.0f, 0.0f};
  paint.power = 0.0f;
  const int sky = m.AddMaterial(paint);
  // Rings close together where the cameras look (just above the horizon for
  // play, below it for the select screen), through the texture's knots.
  const float elevations[] = {-90, -60, -37.5f, -22.5f, kSkyKnotLow, -3, 0, 3, 7.5f, 15, kSkyKnotHigh, 50, 70, 90};
  constexpr int kSegments = 20;
  constexpr int kRings = static_cast<int>(sizeof elevations / sizeof elevations[0]) - 1;
  auto corner = [&](int ring, int seg, float uShift) {
    const float elevation = elevations[ring];
    const float polar = (elevation + 90.0f) * kPi / 180.0f;
    const float az = 2 * kPi * static_cast<float>(seg) / kSegments;
    const V3 p{kSkyRadius * std::sin(polar) * std::sin(az), -kSkyRadius * std::cos(polar),
               kSkyRadius * std::sin(polar) * std::cos(az)};
    return Corner{p, (static_cast<float>(seg) + uShift) / kSegments, SkyV(elevation)};
  };
  for (int ring = 0; ring < kRings; ++ring) {
    for (int seg = 0; seg < kSegments; ++seg) {
      // At the poles the shared corner takes the middle of its segment.
      const float bottomShift = ring == 0 ? 0.5f : 0.0f, topShift = ring + 1 == kRings ? 0.5f : 0.0f;
      const Corner a0 = corner(ring, seg, bottomShift), b0 = corner(ring, seg + 1, -bottomShift);
      const Corner a1 = corner(ring + 1, seg, topShift), b1 = corner(ring + 1, seg + 1, -topShift);
      m.Quad(a0, a1, b1, b0, sky);
    }
  }
  return m;
}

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
  // The fast ball: orange and yellow racing stripes, red poles.
  out.push_back({"ball_d.x", Ball([](MeshBuilder& m, int ring, int seg) {
                   if (ring == 0 || ring == 7) return m.AddMaterial(Paint(kRed));
                   return m.AddMaterial(Paint((seg + ring) % 3 == 0 ? kYellow : kOrange));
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
  out.push_back({"sky.x", Sky("sky_clear.png")});
  out.push_back({"sky2.x", Sky("sky_dusk.png")});
  out.push_back({"sky3.x", Sky("sky_morning.png")});
  return out;
}

}  // namespace meshgen
