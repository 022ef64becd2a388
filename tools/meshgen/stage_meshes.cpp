#include "tools/meshgen/stage_meshes.h"

#include <algorithm>
#include <cmath>

#include "tools/meshgen/palette.h"
#include "tools/meshgen/props.h"
#include "tools/meshgen/textures.h"

namespace meshgen {

namespace {

using namespace palette;
constexpr float kPi = 3.14159265f;
constexpr float kRimDepth = 3.0f;

// A quad turned so that its front faces viewer.
void FacingQuad(MeshBuilder& m, V3 a, V3 b, V3 c, V3 d, V3 viewer, int material) {
  const V3 n = Cross(b - a, c - a);
  if (Dot(n, viewer - a) >= 0.0f) {
    m.Quad(a, b, c, d, material);
  } else {
    m.Quad(d, c, b, a, material);
  }
}

V3 Outward(const WallEdge& w, V3 from, float dist) {
  const V3 along = Normalize(w.b - w.a);
  V3 n{-along.z, 0, along.x};
  if (Dot(n, w.inside - w.a) > 0) n = n * -1.0f;
  return from + n * dist;
}

// Deterministic scatter.
struct Lcg {
  unsigned state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>((state >> 8) & 0xFFFFu) / 65535.0f;
  }
};

struct Theme {
  std::string floorTexture;
  Rgb fenceA, fenceB, rim, ground, board;
};

Theme ThemeOf(CourseTheme t) {
  switch (t) {
    case CourseTheme::Circus:
      return {"checker_red.png", kRed, kYellow, kBlue, kSand, kPurple};
    case CourseTheme::Forest:
      return {"checker_moss.png", kBrown, kCream, kBrown, kDarkGreen, kBrown};
    case CourseTheme::Toybox:
      return {"checker_blue.png", kYellow, kWhite, kOrange, kGreen, kBlue};
  }
  return {};
}

struct Materials {
  int floor, fenceA, fenceB, rim, ground, board, white, black, step;
};

Materials MakeMaterials(MeshBuilder& textured, MeshBuilder& plain, const Theme& th) {
  Materials m{};
  m.floor = textured.AddMaterial(TexturedPaint(kWhite, TexturePath(th.floorTexture), 0.75f));
  m.fenceA = plain.AddMaterial(Paint(th.fenceA));
  m.fenceB = plain.AddMaterial(Paint(th.fenceB));
  m.rim = plain.AddMaterial(Paint(th.rim, 0.6f));
  m.ground = plain.AddMaterial(Paint(th.ground, 0.6f));
  m.board = plain.AddMaterial(Paint(th.board));
  m.white = plain.AddMaterial(Paint(kWhite));
  m.black = plain.AddMaterial(Paint(kBlack));
  m.step = plain.AddMaterial(Paint(th.fenceB, 0.6f));
  return m;
}

void Floors(MeshBuilder& m, const CourseGeometry& g, int material) {
  for (const FloorQuad& q : g.floors) {
    Corner c[4];
    for (int i = 0; i < 4; ++i) c[i] = {q.corner[i], q.corner[i].x / 8.0f, q.corner[i].z / 8.0f};
    m.Quad(c[0], c[1], c[2], c[3], material);
  }
}

// Rim skirts, striped fences and step faces. fenceHeight 0 leaves fences out.
void Rims(MeshBuilder& m, const CourseGeometry& g, const Materials& mat, float fenceHeight,
          float skirtDepth) {
  for (const WallEdge& w : g.walls) {
    const V3 out = Outward(w, (w.a + w.b) * 0.5f, 5.0f);
    FacingQuad(m, w.a, w.b, w.b + V3{0, -skirtDepth, 0}, w.a + V3{0, -skirtDepth, 0}, out, mat.rim);
    const float len = Length(w.b - w.a);
    const int pieces = std::max(1, static_cast<int>(len / 24.0f));
    for (int i = 0; i < pieces; ++i) {
      const V3 a = Lerp(w.a, w.b, static_cast<float>(i) / pieces);
      const V3 b = Lerp(w.a, w.b, static_cast<float>(i + 1) / pieces);
      // Lower levels get tall trench walls, the rest low fences.
      const float h = a.y < -20.0f ? fenceHeight * 5.0f : fenceHeight;
      m.TwoSidedQuad(a, b, b + V3{0, h, 0}, a + V3{0, h, 0}, i % 2 ? mat.fenceA : mat.fenceB);
    }
  }
  for (const StepEdge& s : g.steps) {
    FacingQuad(m, s.a, s.b, V3{s.b.x, s.high, s.b.z}, V3{s.a.x, s.high, s.a.z}, s.lowSide, mat.step);
  }
}

void Pillars(MeshBuilder& m, const CourseGeometry& g, float groundY, int material) {
  for (const FloorQuad& q : g.floors) {
    const V3 s0 = (q.corner[0] + q.corner[3]) * 0.5f, s1 = (q.corner[1] + q.corner[2]) * 0.5f;
    const int count = std::max(1, static_cast<int>(Length(s1 - s0) / 70.0f));
    for (int i = 0; i < count; ++i) {
      const V3 p = Lerp(s0, s1, (static_cast<float>(i) + 0.5f) / count);
      const float top = p.y - kRimDepth;
      float below;
      if (top - groundY < 4.0f) continue;
      if (FloorHeightAt(g, p.x, p.z, p.y - 5.0f, below)) continue;  // a lower level runs under
      Box(m, {p.x - 2.5f, groundY, p.z - 2.5f}, {p.x + 2.5f, top, p.z + 2.5f}, material);
    }
  }
}

void GroundDisc(MeshBuilder& m, float y, float radius, int material) {
  const int n = 32;
  for (int i = 0; i < n; ++i) {
    const float a = 2 * kPi * i / n, b = 2 * kPi * (i + 1) / n;
    m.Tri(V3{0, y, 0}, V3{radius * std::sin(a), y, radius * std::cos(a)},
          V3{radius * std::sin(b), y, radius * std::cos(b)}, material);
  }
}

// Each sign gets a board behind it and posts down to whatever lies below.
void SignBoards(MeshBuilder& m, const StageCourse& course, const CourseGeometry& g, const Materials& mat) {
  for (const SignQuad& s : StageSigns()) {
    if (s.stage != course.stage) continue;
    const V3 n = Normalize(Cross(s.v[1] - s.v[0], s.v[2] - s.v[0]));
    const V3 centre = (s.v[0] + s.v[1] + s.v[2] + s.v[3]) * 0.25f;
    V3 c[4];
    for (int i = 0; i < 4; ++i) c[i] = centre + (s.v[i] - centre) * 1.12f - n * 0.3f;
    FacingQuad(m, c[0], c[1], c[2], c[3], centre + n * 5.0f, mat.board);
    FacingQuad(m, c[0], c[1], c[2], c[3], centre - n * 5.0f, mat.white);
    float lowY = 1e9f;
    for (const V3& v : c) lowY = std::min(lowY, v.y);
    int posts = 0;
    for (const V3& v : c) {
      if (v.y > lowY + 0.01f || posts == 2) continue;
      ++posts;
      float floorY = course.groundY;
      FloorHeightAt(g, v.x, v.z, lowY, floorY);
      const V3 p = v - n * 0.6f;
      Box(m, {p.x - 0.4f, floorY, p.z - 0.4f}, {p.x + 0.4f, lowY, p.z + 0.4f}, mat.board);
    }
  }
}

void Stripe(MeshBuilder& m, V3 a, V3 b, float width, const Materials& mat) {
  const V3 along = b - a;
  const float len = Length(along);
  const V3 dir = along * (1.0f / len);
  const V3 side{-dir.z, 0, dir.x};
  const int cells = std::max(2, static_cast<int>(len / 5.0f));
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < cells; ++i) {
      const V3 p0 = a + dir * (len * i / cells) + side * (width * (row - 1) * 0.5f) + V3{0, 0.04f, 0};
      const V3 p1 = a + dir * (len * (i + 1) / cells) + side * (width * (row - 1) * 0.5f) + V3{0, 0.04f, 0};
      const V3 q1 = p1 + side * (width * 0.5f), q0 = p0 + side * (width * 0.5f);
      FacingQuad(m, p0, p1, q1, q0, p0 + V3{0, 5, 0}, (i + row) % 2 ? mat.white : mat.black);
    }
  }
}

void Gate(MeshBuilder& m, V3 a, V3 b, const Materials& mat) {
  Stripe(m, a, b, 3.0f, mat);
  const float h = 16.0f;
  Box(m, {a.x - 1, a.y, a.z - 1}, {a.x + 1, a.y + h, a.z + 1}, mat.fenceA);
  Box(m, {b.x - 1, b.y, b.z - 1}, {b.x + 1, b.y + h, b.z + 1}, mat.fenceA);
  const V3 lo{std::min(a.x, b.x) - 1, a.y + h, std::min(a.z, b.z) - 1};
  const V3 hi{std::max(a.x, b.x) + 1, a.y + h + 3, std::max(a.z, b.z) + 1};
  Box(m, lo, hi, mat.fenceB);
}

// Start line at z 60 across the first segment, goal gates by stage.
void Lines(MeshBuilder& m, const StageCourse& course, const Materials& mat) {
  const Corridor& first = course.corridors[0];
  const CourseSegment& s = first.segments[0];
  Stripe(m, {-s.halfLeft, s.yStart, 60.0f}, {s.halfRight, s.yStart, 60.0f}, 2.0f, mat);
  switch (course.stage) {
    case 0:
      Gate(m, {-458, 0, -2}, {-390, 0, -2}, mat);
      break;
    case 1:
      Gate(m, {450, 5, 402}, {450, 5, 458}, mat);
      break;
    default:
      Gate(m, {-430, -57, -230}, {-430, -57, -170}, mat);
      Gate(m, {-345, -57, -230}, {-345, -57, -170}, mat);
      break;
  }
}

void Tent(MeshBuilder& m, V3 p, float size, int wallA, int wallB, int roof) {
  for (int i = 0; i < 8; ++i) {
    m.SetTransform(Then(RotateY(kPi / 4 * i), Translate(p)));
    const float a = 0, b = kPi / 4;
    const V3 a0{size * std::sin(a), 0, size * std::cos(a)}, b0{size * std::sin(b), 0, size * std::cos(b)};
    const V3 a1 = a0 + V3{0, size, 0}, b1 = b0 + V3{0, size, 0};
    m.Quad(a0, b0, b1, a1, i % 2 ? wallA : wallB);
    m.Tri(a1, b1, V3{0, size * 2.0f, 0}, i % 2 ? roof : wallB);
  }
  m.SetTransform(Affine{});
}

void Tree(MeshBuilder& m, V3 p, float size, int trunk, int leafA, int leafB) {
  m.SetTransform(Translate(p));
  Frustum(m, size * 0.18f, 0, size * 0.14f, size * 0.8f, 6, trunk, false, false);
  Frustum(m, size * 0.9f, size * 0.6f, 0, size * 1.9f, 7, leafA, true, false);
  Frustum(m, size * 0.65f, size * 1.4f, 0, size * 2.6f, 7, leafB, true, false, 0.4f);
  m.SetTransform(Affine{});
}

void Block(MeshBuilder& m, V3 p, float size, int a, int b) {
  Box(m, {p.x - size, p.y, p.z - size}, {p.x + size, p.y + size * 2, p.z + size}, a);
  m.SetTransform(Translate({p.x, p.y + size * 2, p.z}));
  Frustum(m, size * 0.9f, 0, 0, size * 1.2f, 4, b, true, false, kPi / 4);
  m.SetTransform(Affine{});
}

void Scenery(MeshBuilder& m, const StageCourse& course, const CourseGeometry& g, int limit) {
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  for (const FloorQuad& q : g.floors) {
    for (const V3& c : q.corner) {
      minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
      minZ = std::min(minZ, c.z), maxZ = std::max(maxZ, c.z);
    }
  }
  const int red = m.AddMaterial(Paint(kRed)), white = m.AddMaterial(Paint(kWhite));
  const int yellow = m.AddMaterial(Paint(kYellow)), blue = m.AddMaterial(Paint(kBlue));
  const int brown = m.AddMaterial(Paint(kBrown)), green = m.AddMaterial(Paint(kGreen));
  const int dark = m.AddMaterial(Paint(kDarkGreen)), purple = m.AddMaterial(Paint(kPurple));
  const int orange = m.AddMaterial(Paint(kOrange));
  const bool forest = course.theme == CourseTheme::Forest;
  const float step = forest ? 34.0f : 60.0f;
  Lcg rng{static_cast<unsigned>(course.stage * 7919 + 17)};
  int placed = 0;
  const float limitR = GroundRadius(course.stage) * 0.92f;
  for (float z = minZ - 150; z <= maxZ + 150 && placed < limit; z += step) {
    for (float x = minX - 150; x <= maxX + 150 && placed < limit; x += step) {
      const V3 p{x + (rng.Next() - 0.5f) * step * 0.8f, course.groundY, z + (rng.Next() - 0.5f) * step * 0.8f};
      const float size = 4.0f + rng.Next() * 5.0f;
      if (std::hypot(p.x, p.z) > limitR) continue;
      if (DistanceToFloor(g, p.x, p.z) < 14.0f + size * 1.5f) continue;
      const float pick = rng.Next();
      switch (course.theme) {
        case CourseTheme::Circus:
          if (pick < 0.5f) {
            Tent(m, p, size * 1.6f, red, white, yellow);
          } else {
            m.SetTransform(Translate({p.x, p.y + size, p.z}));
            Sphere(m, size, 6, 4, [&](int, int s) { return s % 2 ? blue : yellow; });
            m.SetTransform(Affine{});
          }
          break;
        case CourseTheme::Forest:
          Tree(m, p, size * 2.2f, brown, pick < 0.5f ? green : dark, dark);
          break;
        case CourseTheme::Toybox: {
          const int colours[4] = {red, blue, yellow, purple};
          Block(m, p, size * 1.5f, colours[placed % 4], pick < 0.5f ? orange : white);
          break;
        }
      }
      ++placed;
    }
  }
}

void Podiums(MeshBuilder& m, const std::vector<V3>& audience, float groundY, int a, int b) {
  for (size_t i = 0; i < audience.size(); ++i) {
    const V3 p = audience[i];
    Box(m, {p.x - 2.5f, groundY, p.z - 2.5f}, {p.x + 2.5f, p.y - 3.1f, p.z + 2.5f}, i % 2 ? a : b);
  }
}

void Collision(MeshBuilder& m, const CourseGeometry& g) {
  const int mat = m.AddMaterial(Paint(kWhite));
  for (const FloorQuad& q : g.floors) {
    if (!q.ramp) {
      m.Quad(q.corner[0], q.corner[1], q.corner[2], q.corner[3], mat);
      continue;
    }
    const float y0 = q.corner[0].y, y1 = q.corner[1].y;
    const int treads = std::max(1, static_cast<int>(std::ceil(std::fabs(y1 - y0) / kTreadRise)));
    for (int k = 0; k < treads; ++k) {
      const float t0 = static_cast<float>(k) / treads, t1 = static_cast<float>(k + 1) / treads;
      const float y = y0 + (y1 - y0) * (static_cast<float>(k) + 0.5f) / treads;
      auto at = [&](V3 a, V3 b, float t) {
        V3 p = Lerp(a, b, t);
        p.y = y;
        return p;
      };
      m.Quad(at(q.corner[0], q.corner[1], t0), at(q.corner[0], q.corner[1], t1),
             at(q.corner[3], q.corner[2], t1), at(q.corner[3], q.corner[2], t0), mat);
    }
  }
  for (const WallEdge& w : g.walls) {
    // Tall enough for a jump from any floor close by that is not a level of its own.
    const float own = std::max(w.a.y, w.b.y);
    float top = own + kWallAbove;
    const V3 mid = (w.a + w.b) * 0.5f;
    for (const FloorQuad& q : g.floors) {
      for (const V3& c : q.corner) {
        if (c.y > own && c.y < own + 45.0f && std::hypot(c.x - mid.x, c.z - mid.z) < 200.0f) {
          top = std::max(top, c.y + kWallAbove);
        }
      }
    }
    const float bottom = std::min(w.a.y, w.b.y) - 12.0f;
    FacingQuad(m, {w.a.x, bottom, w.a.z}, {w.a.x, top, w.a.z}, {w.b.x, top, w.b.z}, {w.b.x, bottom, w.b.z},
               w.inside, mat);
  }
  for (const StepEdge& s : g.steps) {
    FacingQuad(m, s.a, s.b, V3{s.b.x, s.high, s.b.z}, V3{s.a.x, s.high, s.a.z}, s.lowSide, mat);
  }
}

void Breakables(MeshBuilder& m) {
  // The stage-1 wall row drawn into the diorama (in play the walls are their own meshes).
  const int red = m.AddMaterial(Paint(kRed));
  for (int k = 0; k < 5; ++k) {
    const V3 p{10.0f * k - 448.0f, 1.0f, 230.0f - 15.0f * k};
    Box(m, {p.x - kWallHalfWidth, p.y + kWallBottom, p.z - kWallHalfDepth},
        {p.x + kWallHalfWidth, p.y + kWallTop, p.z + kWallHalfDepth}, red);
  }
}

}  // namespace

float GroundRadius(int stage) { return (stage == 2 ? 3.0f : 2.0f) * kSkyRadius * 0.97f; }

StageMeshes BuildStageMeshes(const StageCourse& course, const CourseGeometry& g,
                             const std::vector<V3>& audience) {
  StageMeshes out;
  const Theme theme = ThemeOf(course.theme);
  const Materials mat = MakeMaterials(out.drawnTextured, out.drawnPlain, theme);
  Floors(out.drawnTextured, g, mat.floor);
  Rims(out.drawnPlain, g, mat, 1.8f, kRimDepth);
  Pillars(out.drawnPlain, g, course.groundY, mat.rim);
  GroundDisc(out.drawnPlain, course.groundY, GroundRadius(course.stage), mat.ground);
  SignBoards(out.drawnPlain, course, g, mat);
  Lines(out.drawnPlain, course, mat);
  Podiums(out.drawnPlain, audience, course.groundY, mat.fenceA, mat.fenceB);
  Scenery(out.drawnPlain, course, g, 36);
  Collision(out.collision, g);

  // The diorama: the same course, fences raised so they read when small.
  MeshBuilder texturedWorld, plainWorld;
  const Materials dm = MakeMaterials(texturedWorld, plainWorld, theme);
  Floors(texturedWorld, g, dm.floor);
  Rims(plainWorld, g, dm, 6.0f, 6.0f);
  Scenery(plainWorld, course, g, 16);
  if (course.stage == 0) Breakables(plainWorld);
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f, minY = 1e9f;
  for (const FloorQuad& q : g.floors) {
    for (const V3& c : q.corner) {
      minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
      minZ = std::min(minZ, c.z), maxZ = std::max(maxZ, c.z);
      minY = std::min(minY, c.y);
    }
  }
  const float margin = 40.0f;
  const int base = plainWorld.AddMaterial(Paint(theme.ground, 0.6f));
  Box(plainWorld, {minX - margin, minY - 14.0f, minZ - margin}, {maxX + margin, minY - 8.0f, maxZ + margin}, base);
  const float span = std::max(maxX - minX, maxZ - minZ) + 2 * margin;
  const float s = 10.0f / span;
  const Affine toDiorama =
      Then(Translate({-(minX + maxX) * 0.5f, -(minY - 8.0f), -(minZ + maxZ) * 0.5f}), Scale(s, s, s));
  out.selectTextured.SetTransform(toDiorama);
  out.selectTextured.Append(texturedWorld);
  out.selectPlain.SetTransform(toDiorama);
  out.selectPlain.Append(plainWorld);
  return out;
}

}  // namespace meshgen
