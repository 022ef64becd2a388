/*
 * Turns a course and its geometry into the meshes of one stage: drawn geometry split between a
 * textured and a plain builder, a separate collision mesh, and a shrunken diorama for the select
 * screen. BuildStageMeshes drives it, calling MakeMaterials before the helpers because they draw
 * with the ids it returns. Helpers append to the MeshBuilder they are given, and its current
 * transform is shared state, so one that sets a transform puts the identity back before returning.
 * Scattered props come from generators seeded by the stage number, so a rebuild gives the same
 * layout. Collision reads the same geometry as the drawing but moves walls and steps outward.
 */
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
  // The front of a quad is the side its a, b, c normal points to. If that side turns away from
  // viewer, the corners go in backwards; a viewer exactly in the plane keeps the given order.
  const V3 n = Cross(b - a, c - a);
  if (Dot(n, viewer - a) >= 0.0f) {
    m.Quad(a, b, c, d, material);
  } else {
    m.Quad(d, c, b, a, material);
  }
}

void FacingTri(MeshBuilder& m, V3 a, V3 b, V3 c, V3 viewer, int material) {
  if (Dot(Cross(b - a, c - a), viewer - a) >= 0.0f) {
    m.Tri(a, b, c, material);
  } else {
    m.Tri(c, b, a, material);
  }
}

// Takes the level perpendicular of the wall and flips it if it points towards w.inside, so the
// result lies off the course side whichever way the wall's ends are listed. On a sloping wall the
// perpendicular is shorter than 1, so dist is then an upper bound.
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
    // Unsigned arithmetic wraps, which the generator relies on.
    state = state * 1664525u + 1013904223u;
    // The low 8 bits are dropped and the next 16 are scaled, so the result runs from 0 to 1 with
    // both ends possible.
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
  // Reached when t holds none of the listed values; the theme then has an empty texture name and
  // value-initialised colours.
  return {};
}

struct Materials {
  int floor, fenceA, fenceB, rim, ground, board, white, black, yellow, sky, red;
};

// The ids belong to the builder that issued them: floor to textured, the rest to plain. Passing
// one to the other builder would pick an unrelated material, which is why the diorama, with
// builders of its own, calls this again.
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
  m.yellow = plain.AddMaterial(Paint(kYellow, 0.8f));
  m.sky = plain.AddMaterial(Paint(kSky, 0.8f));
  m.red = plain.AddMaterial(Paint(kRed, 0.8f));
  return m;
}

void Floors(MeshBuilder& m, const CourseGeometry& g, int material) {
  for (const FloorQuad& q : g.floors) {
    Corner c[4];
    // Texture coordinates come from world x and z, one unit per 8, so the pattern runs on unbroken
    // from one floor quad to the next. Height plays no part, so a ramp shows it slightly
    // stretched.
    for (int i = 0; i < 4; ++i) c[i] = {q.corner[i], q.corner[i].x / 8.0f, q.corner[i].z / 8.0f};
    m.Quad(c[0], c[1], c[2], c[3], material);
  }
}

// A bold arrowhead painted on the floor, its tip at `tip`, pointing along the
// level direction `ahead` on a floor rising `slope` per unit that way.
void Chevron(MeshBuilder& m, V3 tip, V3 ahead, float slope, int material) {
  const V3 side{-ahead.z, 0, ahead.x};
  constexpr float kLength = 6.0f, kHalfWidth = 7.0f, kThickness = 3.0f;
  // Gives the point `distance` behind the tip and `across` to the side, lowered by the slope so
  // that it stays in the plane of the floor.
  auto back = [&](float distance, float across) {
    return tip - ahead * distance + side * across - V3{0, slope * distance, 0};
  };
  const V3 viewer = tip + V3{0, 5, 0};
  for (const float s : {-1.0f, 1.0f}) {
    // One arm per side: from the tip to a point 6 back and 7 across, then 9 back, then to the
    // notch 3 behind the tip. The arms share the tip-to-notch edge, and mirroring reverses the
    // winding, so FacingQuad sorts out the front.
    FacingQuad(m, tip, back(kLength, s * kHalfWidth), back(kLength + kThickness, s * kHalfWidth), back(kThickness, 0.0f),
               viewer, material);
  }
}

// Higher than a plain jump reaches: only the winged ball climbs it.
bool NeedsWings(const StepEdge& s) { return s.high - s.a.y > 12.0f; }

// A step face says "jump here": bold stripes slanting up, a bright lip at the
// top, and arrows on the floor before it pointing at it. A step only the
// winged ball climbs wears the winged ball's sky blue.
void StepFace(MeshBuilder& m, const StepEdge& s, const Materials& mat) {
  const bool winged = NeedsWings(s);
  const int stripeA = winged ? mat.sky : mat.yellow;
  const int stripeB = winged ? mat.white : mat.black;
  // Measured from s.a, so the face is taken to have a level foot.
  const float rise = s.high - s.a.y;
  const V3 along = s.b - s.a;
  const float width = Length(along);
  // Needs a step edge of non-zero length.
  const V3 dir = along * (1.0f / width);
  // Bands are at least 4 wide unless the face is narrower than 8: a width of 30 gives 7 bands of
  // about 4.3, a width of 5 still gives 2.
  const int bands = std::max(2, static_cast<int>(width / 4.0f));
  // Slanted bands: each a parallelogram leaning by the face's height.
  const float lean = std::min(rise, width / static_cast<float>(bands));
  for (int i = 0; i < bands; ++i) {
    const float u0 = width * static_cast<float>(i) / bands, u1 = width * static_cast<float>(i + 1) / bands;
    // Tops are clamped to the end of the face. When the lean equals the band width, the last band
    // therefore narrows to a triangle instead of sticking out past the edge.
    const float top0 = std::min(width, u0 + lean), top1 = std::min(width, u1 + lean);
    const V3 a = s.a + dir * u0, b = s.a + dir * u1;
    // The bands stop half a unit short of the top to leave room for the white lip.
    const V3 c = s.a + dir * top1 + V3{0, rise - 0.5f, 0}, d = s.a + dir * top0 + V3{0, rise - 0.5f, 0};
    // Band 0 takes stripeB, which is why the leftover corner before it is filled with stripeA: the
    // colours go on alternating.
    FacingQuad(m, a, b, c, d, s.lowSide, i % 2 ? stripeA : stripeB);
  }
  // The corners the slant leaves at the start of the face.
  FacingQuad(m, s.a, s.a + V3{0, rise - 0.5f, 0}, s.a + dir * std::min(width, lean) + V3{0, rise - 0.5f, 0}, s.a, s.lowSide,
             stripeA);
  const V3 lipLow = V3{0, rise - 0.5f, 0}, lipHigh = V3{0, rise, 0};
  FacingQuad(m, s.a + lipLow, s.b + lipLow, s.b + lipHigh, s.a + lipHigh, s.lowSide, mat.white);
  // Arrows on the low floor, pointing at the face.
  V3 toward{-dir.z, 0, dir.x};
  // s.a - s.lowSide runs from the low floor to the face, so this makes `toward` point at the step
  // whichever way its edge is listed.
  if (Dot(toward, s.a - s.lowSide) < 0) toward = toward * -1.0f;
  // Lifted slightly so the paint does not flicker against the floor it lies on.
  const V3 centre = (s.a + s.b) * 0.5f + V3{0, 0.04f, 0};
  // Tips stand 5, 16 and 27 before the face. A chevron is 9 deep, so the spacing of 11 leaves 2
  // between them. Slope 0 takes the low floor as level.
  for (int k = 0; k < 3; ++k) Chevron(m, centre - toward * (5.0f + 11.0f * static_cast<float>(k)), toward, 0.0f, stripeA);
}

// Rim skirts, striped fences and step faces. fenceHeight 0 leaves fences out.
void Rims(MeshBuilder& m, const CourseGeometry& g, const Materials& mat, float fenceHeight,
          float skirtDepth) {
  for (const WallEdge& w : g.walls) {
    // A viewer 5 outside the wall's middle, so the skirt faces away from the course.
    const V3 out = Outward(w, (w.a + w.b) * 0.5f, 5.0f);
    FacingQuad(m, w.a, w.b, w.b + V3{0, -skirtDepth, 0}, w.a + V3{0, -skirtDepth, 0}, out, mat.rim);
    const float len = Length(w.b - w.a);
    // Pieces are at least 24 long unless the wall is shorter: 100 gives 4 of 25, and below 48 the
    // wall stays one piece. The colour alternation restarts with piece 0 on the next wall.
    const int pieces = std::max(1, static_cast<int>(len / 24.0f));
    for (int i = 0; i < pieces; ++i) {
      const V3 a = Lerp(w.a, w.b, static_cast<float>(i) / pieces);
      const V3 b = Lerp(w.a, w.b, static_cast<float>(i + 1) / pieces);
      // Lower levels get tall trench walls, the rest low fences.
      const float h = a.y < -20.0f ? fenceHeight * 5.0f : fenceHeight;
      // Fences are seen from the course and from outside, hence two sides, unlike the skirt.
      m.TwoSidedQuad(a, b, b + V3{0, h, 0}, a + V3{0, h, 0}, i % 2 ? mat.fenceA : mat.fenceB);
    }
  }
  for (const StepEdge& s : g.steps) StepFace(m, s, mat);
}

void Pillars(MeshBuilder& m, const CourseGeometry& g, float groundY, int material) {
  for (const FloorQuad& q : g.floors) {
    // Corners 0 and 3 form one end of a floor quad and 1 and 2 the other, so s0 to s1 is its
    // centre line.
    const V3 s0 = (q.corner[0] + q.corner[3]) * 0.5f, s1 = (q.corner[1] + q.corner[2]) * 0.5f;
    const int count = std::max(1, static_cast<int>(Length(s1 - s0) / 70.0f));
    for (int i = 0; i < count; ++i) {
      // Pillars stand in the middle of equal shares: a floor 200 long gets two, at a quarter and
      // three quarters of its length.
      const V3 p = Lerp(s0, s1, (static_cast<float>(i) + 0.5f) / count);
      // Stops at the depth of the drawn skirts, under the floor.
      const float top = p.y - kRimDepth;
      float below;
      // A pillar shorter than 4 is left out.
      if (top - groundY < 4.0f) continue;
      // The search starts 5 below this floor so that the floor the pillar holds up does not count
      // as the lower level.
      if (FloorHeightAt(g, p.x, p.z, p.y - 5.0f, below)) continue;  // a lower level runs under
      Box(m, {p.x - 2.5f, groundY, p.z - 2.5f}, {p.x + 2.5f, top, p.z + 2.5f}, material);
    }
  }
}

// A fan of 32 triangles round the world origin, not round the course. Sine on x and cosine on z
// make the fan wind so that it faces up.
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
    // The sign's front is the side this normal points to, so the order of its corners decides
    // where the board goes.
    const V3 n = Normalize(Cross(s.v[1] - s.v[0], s.v[2] - s.v[0]));
    const V3 centre = (s.v[0] + s.v[1] + s.v[2] + s.v[3]) * 0.25f;
    V3 c[4];
    // An arrow is a cut-out: it has no board and hangs free.
    if (s.arrow) continue;
    // The board is 12 percent larger than the sign, leaving a border, and 0.3 behind it so the two
    // surfaces do not coincide.
    for (int i = 0; i < 4; ++i) c[i] = centre + (s.v[i] - centre) * 1.12f - n * 0.3f;
    // The same four corners are drawn twice with opposite viewers: coloured towards the reader,
    // white at the back.
    FacingQuad(m, c[0], c[1], c[2], c[3], centre + n * 5.0f, mat.board);
    FacingQuad(m, c[0], c[1], c[2], c[3], centre - n * 5.0f, mat.white);
    float lowY = 1e9f;
    for (const V3& v : c) lowY = std::min(lowY, v.y);
    int posts = 0;
    for (const V3& v : c) {
      // Posts go under corners within 0.01 of the lowest, two at most; a board tilted to one side
      // gets one post.
      if (v.y > lowY + 0.01f || posts == 2) continue;
      ++posts;
      // The result of FloorHeightAt is ignored, so this start value is what a post uses when no
      // floor lies under the corner. It relies on the call leaving floorY alone in that case.
      float floorY = course.groundY;
      FloorHeightAt(g, v.x, v.z, lowY, floorY);
      // The post reaches 0.4 from its centre along x and z, or 0.57 at its corners, so moving it
      // back by 0.6 keeps an upright board in front of it.
      const V3 p = v - n * 0.6f;
      Box(m, {p.x - 0.4f, floorY, p.z - 0.4f}, {p.x + 0.4f, lowY, p.z + 0.4f}, mat.board);
    }
  }
}

// Lays a checkered band of two rows centred on the line from a to b, which must be distinct
// points.
void Stripe(MeshBuilder& m, V3 a, V3 b, float width, const Materials& mat) {
  const V3 along = b - a;
  const float len = Length(along);
  const V3 dir = along * (1.0f / len);
  const V3 side{-dir.z, 0, dir.x};
  // The cells are stretched to fill the length exactly: 56 gives 11 cells of about 5.1.
  const int cells = std::max(2, static_cast<int>(len / 5.0f));
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < cells; ++i) {
      // Row 0 covers the half width on the negative side of the line and row 1 the other half, as
      // (row - 1) is -1 or 0.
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
  // Ordering the coordinates lets a and b come either way round. The bar fills the box around both
  // ends, so a gate must run along x or z to get a slim bar, and its height comes from a alone.
  const V3 lo{std::min(a.x, b.x) - 1, a.y + h, std::min(a.z, b.z) - 1};
  const V3 hi{std::max(a.x, b.x) + 1, a.y + h + 3, std::max(a.z, b.z) + 1};
  Box(m, lo, hi, mat.fenceB);
}

// A ramp reads as a slope: a row of chevrons up its middle, pointing uphill.
void RampMarks(MeshBuilder& m, const CourseGeometry& g, const Materials& mat) {
  for (const FloorQuad& q : g.floors) {
    if (!q.ramp) continue;
    // Ramps may be listed in either direction, so the low end is chosen by height to keep the
    // chevrons pointing uphill.
    const bool upFromStart = q.corner[1].y > q.corner[0].y;
    const V3 s0 = (q.corner[0] + q.corner[3]) * 0.5f, s1 = (q.corner[1] + q.corner[2]) * 0.5f;
    const V3 low = upFromStart ? s0 : s1, high = upFromStart ? s1 : s0;
    const V3 run = high - low;
    const float length = Length(V3{run.x, 0, run.z});
    const V3 up{run.x, 0, run.z};
    const int count = std::max(2, static_cast<int>(length / 16.0f));
    const V3 flat = Normalize(V3{up.x, 0, up.z});
    // Rise per level unit, as Chevron expects: 10 up over 80 gives 0.125.
    const float slope = (high.y - low.y) / length;
    for (int k = 0; k < count; ++k) {
      // A tip sits at 0.7 of its share, leaving room behind it for the chevron's depth of 9. A
      // ramp 80 long has 5 shares of 16, so the first tip is 11.2 from the foot.
      const float t = (static_cast<float>(k) + 0.7f) / static_cast<float>(count);
      const V3 tip = low + flat * (length * t) + V3{0, slope * length * t + 0.06f, 0};
      Chevron(m, tip, flat, slope, mat.rim);
    }
  }
}

// A painted pad under each ball stand, so the spot reads before the ball does.
void StandPads(MeshBuilder& m, const StageCourse& course, const Materials& mat) {
  constexpr int kSegments = 24;
  for (const StageCourse::Stand& stand : course.stands) {
    // The pad lies 1 below the stand's position, raised 0.03 to keep it clear of the floor
    // surface.
    const float y = stand.position.y - 1.0f + 0.03f;
    const V3 c{stand.position.x, y, stand.position.z};
    for (int i = 0; i < kSegments; ++i) {
      const float a = 2 * kPi * i / kSegments, b = 2 * kPi * (i + 1) / kSegments;
      const V3 da{std::sin(a), 0, std::cos(a)}, db{std::sin(b), 0, std::cos(b)};
      const V3 up = c + V3{0, 5, 0};
      // A red and white ring from radius 2.6 to 4.2 surrounds the yellow disc, whose triangles
      // meet its inner edge exactly.
      FacingQuad(m, c + da * 2.6f, c + db * 2.6f, c + db * 4.2f, c + da * 4.2f, up, i % 2 ? mat.red : mat.white);
      FacingTri(m, c, c + da * 2.6f, c + db * 2.6f, up, mat.yellow);
    }
  }
}

// Start line at z 60 across the first segment, goal gates by stage.
void Lines(MeshBuilder& m, const StageCourse& course, const Materials& mat) {
  const Corridor& first = course.corridors[0];
  const CourseSegment& s = first.segments[0];
  // Spans x from -halfLeft to halfRight, so the first segment has to run along z with its centre
  // at x 0. The course needs at least one corridor with one segment.
  Stripe(m, {-s.halfLeft, s.yStart, 60.0f}, {s.halfRight, s.yStart, 60.0f}, 2.0f, mat);
  // Gate positions are written out here, not read from the course, so a course whose goal moves
  // needs the matching numbers changed. Stages other than 0 and 1 get two gates.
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
    // One eighth of the tent is built facing its own axis and turned in steps of 45 degrees. The
    // turn comes before the move to p; the other order would swing the wedges round the world
    // origin.
    m.SetTransform(MatrixMultiply(MatrixRotationY(kPi / 4 * i), Translate(p)));
    const float a = 0, b = kPi / 4;
    const V3 a0{size * std::sin(a), 0, size * std::cos(a)}, b0{size * std::sin(b), 0, size * std::cos(b)};
    const V3 a1 = a0 + V3{0, size, 0}, b1 = b0 + V3{0, size, 0};
    m.Quad(a0, b0, b1, a1, i % 2 ? wallA : wallB);
    // The roof rises from size to twice size, which is where Landmarks plants the flag.
    m.Tri(a1, b1, V3{0, size * 2.0f, 0}, i % 2 ? roof : wallB);
  }
  // Later boxes and quads give world coordinates, so a transform left set would displace them.
  m.SetTransform(MatrixIdentity());
}

void Tree(MeshBuilder& m, V3 p, float size, int trunk, int leafA, int leafB) {
  m.SetTransform(Translate(p));
  // The parts overlap in height so that no gap shows: the trunk ends at 0.8 of size above the
  // lower cone's start at 0.6, and the upper cone starts at 1.4 inside the lower one, which ends
  // at 1.9.
  Frustum(m, size * 0.18f, 0, size * 0.14f, size * 0.8f, 6, trunk, false, false);
  Frustum(m, size * 0.9f, size * 0.6f, 0, size * 1.9f, 7, leafA, true, false);
  Frustum(m, size * 0.65f, size * 1.4f, 0, size * 2.6f, 7, leafB, true, false, 0.4f);
  m.SetTransform(MatrixIdentity());
}

void Block(MeshBuilder& m, V3 p, float size, int a, int b) {
  Box(m, {p.x - size, p.y, p.z - size}, {p.x + size, p.y + size * 2, p.z + size}, a);
  m.SetTransform(Translate({p.x, p.y + size * 2, p.z}));
  // Four sides make a pyramid, and the eighth turn lines its edges up with the box below. Box and
  // roof together are 3.2 times size high.
  Frustum(m, size * 0.9f, 0, 0, size * 1.2f, 4, b, true, false, kPi / 4);
  m.SetTransform(MatrixIdentity());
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
  // The seed depends on the stage alone, so stages differ while rebuilds agree.
  Lcg rng{static_cast<unsigned>(course.stage * 7919 + 17)};
  int placed = 0;
  const float limitR = GroundRadius(course.stage) * 0.92f;
  // Rows are filled from low z upward, so once the limit is reached the rows beyond stay bare.
  for (float z = minZ - 150; z <= maxZ + 150 && placed < limit; z += step) {
    for (float x = minX - 150; x <= maxX + 150 && placed < limit; x += step) {
      // Braces evaluate left to right, so x takes its random number before z; keep that order or
      // the layout changes. A spot strays up to 0.4 of a step from its grid point, 13.6 in the
      // forest.
      const V3 p{x + (rng.Next() - 0.5f) * step * 0.8f, course.groundY, z + (rng.Next() - 0.5f) * step * 0.8f};
      const float size = 4.0f + rng.Next() * 5.0f;
      if (std::hypot(p.x, p.z) > limitR) continue;
      // The margin grows with the prop: size 4 needs 20 from any floor, size 9 needs 27.5.
      if (DistanceToFloor(g, p.x, p.z) < 14.0f + size * 1.5f) continue;
      // Drawn after the rejections, so a refused spot uses three numbers and an accepted one four.
      // Moving a floor can therefore change the props that follow.
      const float pick = rng.Next();
      switch (course.theme) {
        case CourseTheme::Circus:
          if (pick < 0.5f) {
            Tent(m, p, size * 1.6f, red, white, yellow);
          } else {
            m.SetTransform(Translate({p.x, p.y + size, p.z}));
            Sphere(m, size, 6, 4, [&](int, int s) { return s % 2 ? blue : yellow; });
            m.SetTransform(MatrixIdentity());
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

// Landmarks for the diorama: few and large, so each stage reads at a glance
// when shrunk onto the select screen. They stand on the diorama's base.
struct Bounds {
  float minX, maxX, minZ, maxZ;
};

void Flag(MeshBuilder& m, V3 top, float size, int pole, int cloth) {
  Box(m, {top.x - size * 0.03f, top.y, top.z - size * 0.03f}, {top.x + size * 0.03f, top.y + size * 0.5f, top.z + size * 0.03f},
      pole);
  // The cloth narrows from 0.22 of size at the pole to 0.06 at its free end.
  const V3 a{top.x, top.y + size * 0.5f, top.z}, b{top.x, top.y + size * 0.28f, top.z};
  m.TwoSidedQuad(a, V3{top.x + size * 0.4f, top.y + size * 0.42f, top.z}, V3{top.x + size * 0.4f, top.y + size * 0.36f, top.z}, b,
                 cloth);
}

void Balloon(MeshBuilder& m, V3 p, float size, int string, int colour) {
  Box(m, {p.x - 0.3f, p.y, p.z - 0.3f}, {p.x + 0.3f, p.y + size * 2.0f, p.z + 0.3f}, string);
  // Scaling comes first, so the unit sphere becomes an upright ellipsoid before it is lifted. Its
  // lowest point is at 1.6 of size, below the string's end at 2.0, so the two join.
  m.SetTransform(MatrixMultiply(MatrixScaling(size * 0.8f, size, size * 0.8f), Translate({p.x, p.y + size * 2.6f, p.z})));
  Sphere(m, 1.0f, 8, 6, [&](int, int) { return colour; });
  m.SetTransform(MatrixIdentity());
}

void Mushroom(MeshBuilder& m, V3 p, float size, int stem, int cap, int spots) {
  m.SetTransform(Translate(p));
  Frustum(m, size * 0.3f, 0, size * 0.25f, size * 0.9f, 8, stem, false, false);
  // Four rings of radius and height make the cap, closing to a point at the top. Spots fall in
  // band 1 on segments 0, 3, 6 and 9 of the ten.
  Lathe(m, {size * 0.9f, size * 0.85f, size * 0.6f, 0.0f}, {size * 0.8f, size * 1.1f, size * 1.4f, size * 1.55f}, 10,
        [&](int band, int seg) { return band == 1 && seg % 3 == 0 ? spots : cap; });
  // Both radii are at the same height, so this is a flat disc closing the underside of the cap.
  Frustum(m, size * 0.9f, size * 0.8f, 0.0f, size * 0.8f, 10, stem, false, false);
  m.SetTransform(MatrixIdentity());
}

void ToyBall(MeshBuilder& m, V3 p, float size, int a, int b) {
  m.SetTransform(Translate({p.x, p.y + size, p.z}));
  Sphere(m, size, 8, 5, [&](int, int seg) { return seg % 2 ? a : b; });
  m.SetTransform(MatrixIdentity());
}

// The open spot farthest from any floor, inside the bounds.
V3 OpenestSpot(const CourseGeometry& g, const Bounds& b, float y, float& clearance) {
  V3 best{(b.minX + b.maxX) * 0.5f, y, (b.minZ + b.maxZ) * 0.5f};
  clearance = 0.0f;
  for (float z = b.minZ; z <= b.maxZ; z += 10.0f) {
    for (float x = b.minX; x <= b.maxX; x += 10.0f) {
      const float edge = std::min({x - b.minX, b.maxX - x, z - b.minZ, b.maxZ - z});
      const float d = std::min(DistanceToFloor(g, x, z), edge);
      if (d > clearance) clearance = d, best = {x, y, z};
    }
  }
  return best;
}

void Landmarks(MeshBuilder& m, const StageCourse& course, const CourseGeometry& g, const Bounds& b, float y) {
  const int red = m.AddMaterial(Paint(kRed, 0.8f)), white = m.AddMaterial(Paint(kWhite, 0.8f));
  const int yellow = m.AddMaterial(Paint(kYellow, 0.8f)), blue = m.AddMaterial(Paint(kBlue, 0.8f));
  const int brown = m.AddMaterial(Paint(kBrown, 0.75f)), green = m.AddMaterial(Paint(kGreen, 0.75f));
  const int dark = m.AddMaterial(Paint(kDarkGreen, 0.75f)), purple = m.AddMaterial(Paint(kPurple, 0.8f));
  const int orange = m.AddMaterial(Paint(kOrange, 0.8f)), cream = m.AddMaterial(Paint(kCream, 0.8f));
  const int pink = m.AddMaterial(Paint(kPink, 0.8f));
  // Centre and size of what already stands, used to keep later landmarks apart.
  std::vector<std::pair<V3, float>> placed;
  // The centrepiece in the widest open space.
  float clearance = 0.0f;
  const V3 hero = OpenestSpot(g, b, y, clearance);
  // Takes 70 percent of the clearance, up to 75: a clearance of 50 gives 35. Below about 17 the
  // size falls short of 12 and no centrepiece is built.
  const float heroSize = std::min(clearance * 0.7f, 75.0f);
  if (heroSize > 12.0f) {
    switch (course.theme) {
      case CourseTheme::Circus:
        Tent(m, hero, heroSize, red, white, yellow);
        Flag(m, {hero.x, hero.y + heroSize * 2.0f, hero.z}, heroSize * 0.5f, white, red);
        break;
      case CourseTheme::Forest:
        Tree(m, hero, heroSize * 0.5f, brown, green, dark);
        break;
      case CourseTheme::Toybox:
        Block(m, hero, heroSize * 0.3f, red, yellow);
        Box(m, {hero.x - heroSize * 0.3f, hero.y, hero.z + heroSize * 0.35f},
            {hero.x + heroSize * 0.3f, hero.y + heroSize * 0.6f, hero.z + heroSize * 0.95f}, blue);
        ToyBall(m, {hero.x + heroSize * 0.6f, hero.y, hero.z - heroSize * 0.2f}, heroSize * 0.25f, purple, white);
        break;
    }
    placed.push_back({hero, heroSize});
  }
  // Smaller ones scattered through the rest of the open ground.
  Lcg rng{static_cast<unsigned>(course.stage * 4051 + 3)};
  const float step = course.theme == CourseTheme::Forest ? 42.0f : (course.theme == CourseTheme::Toybox ? 45.0f : 70.0f);
  const int limit = course.theme == CourseTheme::Forest ? 50 : (course.theme == CourseTheme::Toybox ? 20 : 16);
  int count = 0;
  for (float z = b.minZ; z <= b.maxZ && count < limit; z += step) {
    for (float x = b.minX; x <= b.maxX && count < limit; x += step) {
      const V3 p{x + (rng.Next() - 0.5f) * step * 0.7f, y, z + (rng.Next() - 0.5f) * step * 0.7f};
      const float size = course.theme == CourseTheme::Forest ? 11.0f + rng.Next() * 8.0f
                         : course.theme == CourseTheme::Toybox ? 7.0f + rng.Next() * 4.0f
                                                               : 8.0f + rng.Next() * 6.0f;
      // Drawn before the rejections, unlike in Scenery, so a grid cell uses four numbers whether
      // or not it is filled and a refused spot does not shift the numbers of later ones.
      const float pick = rng.Next();
      // Keeps the landmark's size inside the bounds on all sides, so it does not hang over the
      // edge of the base.
      if (p.x < b.minX + size || p.x > b.maxX - size || p.z < b.minZ + size || p.z > b.maxZ - size) continue;
      if (DistanceToFloor(g, p.x, p.z) < size * 1.2f + 4.0f) continue;
      bool crowded = false;
      // Landmarks of sizes 8 and 10 must stand at least 19.8 apart.
      for (const auto& [q, s] : placed) crowded |= std::hypot(p.x - q.x, p.z - q.z) < (s + size) * 1.1f;
      if (crowded) continue;
      switch (course.theme) {
        case CourseTheme::Circus:
          if (pick < 0.6f) {
            const bool blueTent = count % 2 == 1;
            Tent(m, p, size, blueTent ? blue : red, white, blueTent ? blue : yellow);
          } else {
            const int colours[3] = {red, yellow, blue};
            Balloon(m, p, size * 0.6f, white, colours[count % 3]);
          }
          break;
        case CourseTheme::Forest:
          if (pick < 0.85f) {
            // Seen only from above: no trunk, no hidden caps.
            m.SetTransform(Translate(p));
            Frustum(m, size * 0.9f, size * 0.3f, 0, size * 1.9f, 6, pick < 0.45f ? green : dark, false, false);
            Frustum(m, size * 0.65f, size * 1.4f, 0, size * 2.6f, 6, dark, false, false, 0.5f);
            m.SetTransform(MatrixIdentity());
          } else {
            Mushroom(m, p, size * 0.8f, cream, red, white);
          }
          break;
        case CourseTheme::Toybox: {
          const int colours[5] = {red, blue, yellow, purple, green};
          if (pick < 0.65f) {
            // Stacked, so they rise out of the trenches between the levels.
            Box(m, {p.x - size, p.y, p.z - size}, {p.x + size, p.y + size * 2.0f, p.z + size}, colours[(count + 2) % 5]);
            Block(m, {p.x, p.y + size * 2.0f, p.z}, size * 0.7f, colours[count % 5], pick < 0.3f ? orange : white);
          } else {
            // Here pick is at least 0.65, so white covers 0.65 to 0.8 and pink the rest.
            ToyBall(m, p, size * 0.7f, colours[count % 5], pick < 0.8f ? white : pink);
          }
          break;
        }
      }
      placed.push_back({p, size});
      ++count;
    }
  }
}

void Podiums(MeshBuilder& m, const std::vector<V3>& audience, float groundY, int a, int b) {
  for (size_t i = 0; i < audience.size(); ++i) {
    const V3 p = audience[i];
    // The top is 3.1 below the audience position, and the footprint is 5 by 5.
    Box(m, {p.x - 2.5f, groundY, p.z - 2.5f}, {p.x + 2.5f, p.y - 3.1f, p.z + 2.5f}, i % 2 ? a : b);
  }
}

// The game holds the ball's centre 3 from a wall face, and the ball is 1 in
// radius: the collision faces stand this far behind the drawn fences and
// step faces, so a stopped ball touches what is drawn.
constexpr float kWallGap = 2.0f;

// Compares height too, so walls on different levels that meet only in plan are not joined.
bool SameCorner(V3 a, V3 b) { return Length(a - b) < 0.01f; }

// Where the lines a + s u and b + t v cross, or a when they are parallel.
V3 Crossing(V3 a, V3 u, V3 b, V3 v) {
  // Works in plan and keeps a's height. With a (0, 0), u (1, 0), b (5, 3) and v (0, 1), den is 1
  // and s is 5, giving (5, 0).
  const float den = u.x * v.z - u.z * v.x;
  // For two walls in one straight line a is already the right shared end, so returning it leaves
  // no gap.
  if (std::fabs(den) < 1e-4f) return a;
  const float s = ((b.x - a.x) * v.z - (b.z - a.z) * v.x) / den;
  return {a.x + u.x * s, a.y, a.z + u.z * s};
}

// Each rim wall moved out by the gap; where two walls meet, both end where
// their moved lines cross, so no gap opens at a corner.
std::vector<WallEdge> WallsWhereTheBallTouches(const CourseGeometry& g) {
  std::vector<WallEdge> out;
  // Level, even beside a ramp.
  auto shift = [](const WallEdge& w) {
    const V3 flat = Normalize(V3{w.b.x - w.a.x, 0, w.b.z - w.a.z});
    V3 n{-flat.z, 0, flat.x};
    if (Dot(n, w.inside - w.a) > 0) n = n * -1.0f;
    return n * kWallGap;
  };
  for (const WallEdge& w : g.walls) {
    const V3 dir = Normalize(w.b - w.a);
    const V3 off = shift(w);
    WallEdge moved = w;
    moved.a = w.a + off;
    moved.b = w.b + off;
    for (const WallEdge& o : g.walls) {
      if (&o == &w) continue;
      const V3 odir = Normalize(o.b - o.a), ooff = shift(o);
      // Walls may be listed in either direction, so both ends of the other one are tried. Matching
      // uses the unmoved corners, because the moved ones no longer coincide.
      for (const V3& end : {o.a, o.b}) {
        // Example: walls along x and z meet at (0, 0) with the course on the positive side of
        // both. Their lines move to z -2 and x -2, and both walls end at (-2, -2).
        if (SameCorner(end, w.a)) moved.a = Crossing(w.a + off, dir, o.a + ooff, odir);
        if (SameCorner(end, w.b)) moved.b = Crossing(w.b + off, dir, o.a + ooff, odir);
      }
    }
    moved.inside = w.inside;
    out.push_back(moved);
  }
  return out;
}

void Collision(MeshBuilder& m, const CourseGeometry& g) {
  const int mat = m.AddMaterial(Paint(kWhite));
  for (const FloorQuad& q : g.floors) {
    if (!q.ramp) {
      m.Quad(q.corner[0], q.corner[1], q.corner[2], q.corner[3], mat);
      continue;
    }
    const float y0 = q.corner[0].y, y1 = q.corner[1].y;
    // A ramp collides as level treads, as many as it takes for neighbours to differ by at most
    // kTreadRise. Nothing is built upright between them, so that constant is what limits the jolt
    // in riding the ramp.
    const int treads = std::max(1, static_cast<int>(std::ceil(std::fabs(y1 - y0) / kTreadRise)));
    for (int k = 0; k < treads; ++k) {
      const float t0 = static_cast<float>(k) / treads, t1 = static_cast<float>(k + 1) / treads;
      // A tread lies at the ramp's height in the middle of its span. A climb from 0 to 10 in 4
      // treads gives 1.25, 3.75, 6.25 and 8.75, so drawn and collision heights differ by at most
      // half a tread.
      const float y = y0 + (y1 - y0) * (static_cast<float>(k) + 0.5f) / treads;
      auto at = [&](V3 a, V3 b, float t) {
        V3 p = Lerp(a, b, t);
        p.y = y;
        return p;
      };
      // Follows the corner order of the level floors, 0 to 1 and back from 2 to 3, so both kinds
      // face the same way.
      m.Quad(at(q.corner[0], q.corner[1], t0), at(q.corner[0], q.corner[1], t1),
             at(q.corner[3], q.corner[2], t1), at(q.corner[3], q.corner[2], t0), mat);
    }
  }
  const std::vector<WallEdge> walls = WallsWhereTheBallTouches(g);
  for (const WallEdge& w : walls) {
    // Tall enough for a jump from any floor close by that is not a level of its own.
    const float own = std::max(w.a.y, w.b.y);
    float top = own + kWallAbove;
    const V3 mid = (w.a + w.b) * 0.5f;
    for (const FloorQuad& q : g.floors) {
      for (const V3& c : q.corner) {
        // A floor corner counts if it is less than 45 above the wall and within 200 of its middle
        // in plan. For a wall at 0, a corner at 30 raises the top by 30, while one at 50 is taken
        // as another level.
        if (c.y > own && c.y < own + 45.0f && std::hypot(c.x - mid.x, c.z - mid.z) < 200.0f) {
          top = std::max(top, c.y + kWallAbove);
        }
      }
    }
    // Carried 12 below the lower end, so the face continues under the floor's edge.
    const float bottom = std::min(w.a.y, w.b.y) - 12.0f;
    FacingQuad(m, {w.a.x, bottom, w.a.z}, {w.a.x, top, w.a.z}, {w.b.x, top, w.b.z}, {w.b.x, bottom, w.b.z},
               w.inside, mat);
  }
  for (const StepEdge& s : g.steps) {
    // Points from the low side into the step, so the collision face ends up behind the drawn one.
    V3 away = Normalize(V3{-(s.b - s.a).z, 0, (s.b - s.a).x});
    if (Dot(away, s.lowSide - s.a) > 0) away = away * -1.0f;
    // Lengthened by the gap at both ends, since the side walls have moved outward by as much and a
    // face of the old length would leave slots beside it.
    const V3 along = Normalize(s.b - s.a) * kWallGap;
    const V3 a = s.a + away * kWallGap - along, b = s.b + away * kWallGap + along;
    FacingQuad(m, a, b, V3{b.x, s.high, b.z}, V3{a.x, s.high, a.z}, s.lowSide, mat);
  }
}

void Breakables(MeshBuilder& m) {
  // The stage-1 wall row drawn into the diorama (in play the walls are their own meshes).
  // Two-tone blocks, as the walls themselves are.
  const int red = m.AddMaterial(Paint(kRed));
  const int orange = m.AddMaterial(Paint(kOrange));
  const float mid = (kWallBottom + kWallTop) * 0.5f;
  for (int k = 0; k < 5; ++k) {
    // Five walls in a slanting row, from (-448, 230) to (-408, 170) in x and z. The positions are
    // literals, so they have to be kept in step with where the walls stand in play.
    const V3 p{10.0f * k - 448.0f, 1.0f, 230.0f - 15.0f * k};
    for (int block = 0; block < 6; ++block) {
      const int column = block % 3, row = block / 3;
      // Blocks 0 to 2 form the lower row and 3 to 5 the upper. The 4 is a literal too: three
      // blocks cover 12 units from the left face, whatever kWallHalfWidth is.
      const float x0 = p.x - kWallHalfWidth + 4.0f * static_cast<float>(column);
      const float y0 = p.y + (row == 0 ? kWallBottom : mid), y1 = p.y + (row == 0 ? mid : kWallTop);
      Box(m, {x0, y0, p.z - kWallHalfDepth}, {x0 + 4.0f, y1, p.z + kWallHalfDepth}, (column + row) % 2 ? orange : red);
    }
  }
}

}  // namespace

// Gives 2.91 times kSkyRadius for stage 2 and 1.94 times for the others. Scenery stays within 92
// percent of it, so props do not stand on the disc's rim.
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
  RampMarks(out.drawnPlain, g, mat);
  StandPads(out.drawnPlain, course, mat);
  Podiums(out.drawnPlain, audience, course.groundY, mat.fenceA, mat.fenceB);
  Scenery(out.drawnPlain, course, g, 36);
  Collision(out.collision, g);

  // The diorama: the same course, fences raised so they read when small.
  MeshBuilder texturedWorld, plainWorld;
  // The diorama is first built at full size in builders of its own. The helpers reset the
  // transform to the identity, so a scale set on the final builder beforehand would be lost
  // partway.
  const Materials dm = MakeMaterials(texturedWorld, plainWorld, theme);
  Floors(texturedWorld, g, dm.floor);
  Rims(plainWorld, g, dm, 6.0f, 6.0f);
  if (course.stage == 0) Breakables(plainWorld);
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f, minY = 1e9f;
  for (const FloorQuad& q : g.floors) {
    for (const V3& c : q.corner) {
      minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
      minZ = std::min(minZ, c.z), maxZ = std::max(maxZ, c.z);
      minY = std::min(minY, c.y);
    }
  }
  // Landmarks and base share these widened bounds, so what is placed inside them has base under
  // it.
  const float margin = 40.0f;
  // The height is the top of the base box below. It lies 8 under the lowest floor, so the skirts,
  // 6 deep here, end 2 above it.
  Landmarks(plainWorld, course, g, {minX - margin, maxX + margin, minZ - margin, maxZ + margin}, minY - 8.0f);
  const int base = plainWorld.AddMaterial(Paint(theme.ground, 0.6f));
  Box(plainWorld, {minX - margin, minY - 14.0f, minZ - margin}, {maxX + margin, minY - 8.0f, maxZ + margin}, base);
  const float span = std::max(maxX - minX, maxZ - minZ) + 2 * margin;
  // The longer side with its margins becomes 10 units: a course 920 by 400 has span 1000 and scale
  // 0.01.
  const float s = 10.0f / span;
  // Moves the middle of the base's top to the origin, then scales; scaling first would leave the
  // offset in full-size units.
  const Matrix toDiorama =
      MatrixMultiply(Translate({-(minX + maxX) * 0.5f, -(minY - 8.0f), -(minZ + maxZ) * 0.5f}), MatrixScaling(s, s, s));
  // The transform must be set before Append, and both builders need the same one for floors and
  // fences to line up.
  out.selectTextured.SetTransform(toDiorama);
  out.selectTextured.Append(texturedWorld);
  out.selectPlain.SetTransform(toDiorama);
  out.selectPlain.Append(plainWorld);
  return out;
}

}  // namespace meshgen
