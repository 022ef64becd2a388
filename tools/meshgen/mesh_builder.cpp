/*
 * Collects coloured or textured triangles into a mesh and builds simple solids from them. Box,
 * Frustum, Lathe and Sphere compute corners and pass them through Quad to Tri, where the current
 * transform is applied, winding is corrected and empty triangles are dropped. Faces are stored in
 * final coordinates, so changing the transform affects only what is added afterwards. Materials
 * are kept once each and referred to by index.
 */
#include "tools/meshgen/mesh_builder.h"

#include <cmath>

namespace meshgen {

V3 operator+(const V3& a, const V3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(const V3& a, const V3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(const V3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
V3 Cross(const V3& a, const V3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(const V3& a, const V3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Length(const V3& a) { return std::sqrt(Dot(a, a)); }
V3 Normalize(const V3& a) {
  const float len = Length(a);
  // A zero vector has no direction; straight up is returned instead of dividing by zero.
  return len > 0.0f ? a * (1.0f / len) : V3{0.0f, 1.0f, 0.0f};
}
V3 Lerp(const V3& a, const V3& b, float t) { return a + (b - a) * t; }

XMaterial Paint(Rgb colour, float glow) {
  XMaterial m;
  m.diffuse = colour;
  m.power = 8.0f;
  m.specular = {0.15f, 0.15f, 0.15f};
  // glow scales the colour into the emissive part: a red of 0.5 with a glow of 0.7 emits 0.35.
  m.emissive = {colour.r * glow, colour.g * glow, colour.b * glow};
  return m;
}

XMaterial TexturedPaint(Rgb colour, const std::string& texture, float glow) {
  XMaterial m = Paint(colour, glow);
  m.texture = texture;
  return m;
}

Matrix Translate(V3 t) { return MatrixTranslation(t.x, t.y, t.z); }

V3 Apply(const Matrix& transform, V3 p) {
  const Vec3 q = Vec3TransformCoord(Vec3{p.x, p.y, p.z}, transform);
  return {q.x, q.y, q.z};
}

// Covers the upper 3x3 part only, since translation cannot mirror. A negative result means the
// transform flips handedness.
static float Determinant(const Matrix& a) {
  return a.m[0][0] * (a.m[1][1] * a.m[2][2] - a.m[1][2] * a.m[2][1]) -
         a.m[0][1] * (a.m[1][0] * a.m[2][2] - a.m[1][2] * a.m[2][0]) +
         a.m[0][2] * (a.m[1][0] * a.m[2][1] - a.m[1][1] * a.m[2][0]);
}

// Compares floats exactly, so colours that differ by rounding count as separate materials.
static bool SameMaterial(const XMaterial& a, const XMaterial& b) {
  auto same = [](Rgb x, Rgb y) { return x.r == y.r && x.g == y.g && x.b == y.b; };
  return same(a.diffuse, b.diffuse) && a.alpha == b.alpha && a.power == b.power &&
         same(a.specular, b.specular) && same(a.emissive, b.emissive) && a.texture == b.texture;
}

// Returns the index of an equal material if there is one, so callers may add the same paint
// repeatedly without growing the list.
int MeshBuilder::AddMaterial(const XMaterial& material) {
  for (size_t i = 0; i < materials_.size(); ++i) {
    if (SameMaterial(materials_[i], material)) return static_cast<int>(i);
  }
  materials_.push_back(material);
  return static_cast<int>(materials_.size() - 1);
}

void MeshBuilder::Tri(Corner a, Corner b, Corner c, int material) {
  a.p = Apply(transform_, a.p);
  b.p = Apply(transform_, b.p);
  c.p = Apply(transform_, c.p);
  // A mirroring transform would turn the faces inside out.
  if (Determinant(transform_) < 0.0f) std::swap(b, c);
  // The cross product's length is twice the triangle's area. Testing after the transform also
  // catches triangles that a scale has flattened.
  if (Length(Cross(b.p - a.p, c.p - a.p)) < 1e-7f) return;  // degenerate
  faces_.push_back(Face{{a, b, c}, material});
}

void MeshBuilder::Tri(V3 a, V3 b, V3 c, int material) {
  Tri(Corner{a}, Corner{b}, Corner{c}, material);
}

void MeshBuilder::Quad(V3 a, V3 b, V3 c, V3 d, int material) {
  // Splits along the diagonal from a to c; both halves keep the quad's winding.
  Tri(a, b, c, material);
  Tri(a, c, d, material);
}

void MeshBuilder::Quad(Corner a, Corner b, Corner c, Corner d, int material) {
  Tri(a, b, c, material);
  Tri(a, c, d, material);
}

void MeshBuilder::TwoSidedQuad(V3 a, V3 b, V3 c, V3 d, int material) {
  Quad(a, b, c, d, material);
  // The reversed corner order turns the second copy to face the other way.
  Quad(d, c, b, a, material);
}

void MeshBuilder::Append(const MeshBuilder& other) {
  std::vector<int> remap;
  for (const XMaterial& m : other.materials_) remap.push_back(AddMaterial(m));
  // Material indices differ between builders, hence the remap. other must not be this builder,
  // because Tri grows faces_ while the loop walks other's list.
  for (const Face& f : other.faces_) Tri(f.c[0], f.c[1], f.c[2], remap[f.material]);
}

bool MeshBuilder::Textured() const {
  for (const XMaterial& m : materials_) {
    if (!m.texture.empty()) return true;
  }
  return false;
}

// lo must not exceed hi on any axis, or the faces may turn inward.
void Box(MeshBuilder& mesh, V3 lo, V3 hi, int material) {
  const V3 p000{lo.x, lo.y, lo.z}, p100{hi.x, lo.y, lo.z}, p010{lo.x, hi.y, lo.z},
      p110{hi.x, hi.y, lo.z}, p001{lo.x, lo.y, hi.z}, p101{hi.x, lo.y, hi.z},
      p011{lo.x, hi.y, hi.z}, p111{hi.x, hi.y, hi.z};
  mesh.Quad(p010, p011, p111, p110, material);  // top
  mesh.Quad(p000, p100, p101, p001, material);  // bottom
  mesh.Quad(p000, p010, p110, p100, material);  // -z
  mesh.Quad(p101, p111, p011, p001, material);  // +z
  mesh.Quad(p001, p011, p010, p000, material);  // -x
  mesh.Quad(p100, p110, p111, p101, material);  // +x
}

// Step i of a circle, starting at +z and turning towards +x. With i equal to segments it comes
// round to the start again, which closes the ring.
static V3 Ring(float r, float y, int i, int segments, float phase) {
  const float a = phase + 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
  return {r * std::sin(a), y, r * std::cos(a)};
}

// With a radius of 0 two corners of each quad coincide, so Tri drops one half and a cone of single
// triangles remains.
void Frustum(MeshBuilder& mesh, float r0, float y0, float r1, float y1, int segments, int material,
             bool capBottom, bool capTop, float phase) {
  for (int i = 0; i < segments; ++i) {
    const V3 a0 = Ring(r0, y0, i, segments, phase), b0 = Ring(r0, y0, i + 1, segments, phase);
    const V3 a1 = Ring(r1, y1, i, segments, phase), b1 = Ring(r1, y1, i + 1, segments, phase);
    mesh.Quad(a0, b0, b1, a1, material);
    if (capBottom) mesh.Tri(V3{0, y0, 0}, b0, a0, material);
    if (capTop) mesh.Tri(V3{0, y1, 0}, a1, b1, material);
  }
}

// radii and heights must have equal length; n profile points make n - 1 bands. The ends stay open
// unless the profile starts or ends at radius 0.
void Lathe(MeshBuilder& mesh, const std::vector<float>& radii, const std::vector<float>& heights,
           int segments, const std::function<int(int, int)>& material) {
  for (size_t band = 0; band + 1 < radii.size(); ++band) {
    for (int i = 0; i < segments; ++i) {
      const V3 a0 = Ring(radii[band], heights[band], i, segments, 0.0f);
      const V3 b0 = Ring(radii[band], heights[band], i + 1, segments, 0.0f);
      const V3 a1 = Ring(radii[band + 1], heights[band + 1], i, segments, 0.0f);
      const V3 b1 = Ring(radii[band + 1], heights[band + 1], i + 1, segments, 0.0f);
      mesh.Quad(a0, b0, b1, a1, material(static_cast<int>(band), i));
    }
  }
}

void Sphere(MeshBuilder& mesh, float radius, int segments, int rings,
            const std::function<int(int, int)>& material, bool inward) {
  auto point = [&](int ring, int seg) {
    const float polar = 3.14159265f * static_cast<float>(ring) / static_cast<float>(rings);
    const float az = 6.2831853f * static_cast<float>(seg) / static_cast<float>(segments);
    // The minus sign puts ring 0 at the bottom pole, so rings count upward like the bands of
    // Lathe.
    return V3{radius * std::sin(polar) * std::sin(az), -radius * std::cos(polar),
              radius * std::sin(polar) * std::cos(az)};
  };
  for (int ring = 0; ring < rings; ++ring) {
    for (int seg = 0; seg < segments; ++seg) {
      const V3 a0 = point(ring, seg), b0 = point(ring, seg + 1);
      const V3 a1 = point(ring + 1, seg), b1 = point(ring + 1, seg + 1);
      const int m = material(ring, seg);
      if (inward) {
        // Swapping b0 and a1 reverses the winding, so the surface is seen from the centre.
        mesh.Quad(a0, a1, b1, b0, m);
      } else {
        mesh.Quad(a0, b0, b1, a1, m);
      }
    }
  }
}

}  // namespace meshgen
