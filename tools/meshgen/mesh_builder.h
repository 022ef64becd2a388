#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/math.h"

namespace meshgen {

struct V3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};
V3 operator+(const V3& a, const V3& b);
V3 operator-(const V3& a, const V3& b);
V3 operator*(const V3& a, float s);
V3 Cross(const V3& a, const V3& b);
float Dot(const V3& a, const V3& b);
float Length(const V3& a);
V3 Normalize(const V3& a);
V3 Lerp(const V3& a, const V3& b, float t);

struct Rgb {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
};

// One .x material. The scene light is weak and straight from above, so the
// emissive colour carries most of the look.
struct XMaterial {
  Rgb diffuse;
  float alpha = 1.0f;
  float power = 0.0f;
  Rgb specular;
  Rgb emissive;
  std::string texture;  // "data/x_file/..." or empty
};
XMaterial Paint(Rgb colour, float glow = 0.7f);
XMaterial TexturedPaint(Rgb colour, const std::string& texture, float glow = 0.7f);

struct Corner {
  V3 p;
  float u = 0.0f;
  float v = 0.0f;
};

// Corners run clockwise seen from the visible side.
struct Face {
  Corner c[3];
  int material = 0;
};

// The game's own row-vector matrices, taking the generator's points.
Matrix Translate(V3 t);
V3 Apply(const Matrix& transform, V3 p);

class MeshBuilder {
 public:
  int AddMaterial(const XMaterial& material);
  void SetTransform(const Matrix& transform) { transform_ = transform; }
  const Matrix& Transform() const { return transform_; }

  void Tri(Corner a, Corner b, Corner c, int material);
  void Tri(V3 a, V3 b, V3 c, int material);
  void Quad(V3 a, V3 b, V3 c, V3 d, int material);
  void Quad(Corner a, Corner b, Corner c, Corner d, int material);
  void TwoSidedQuad(V3 a, V3 b, V3 c, V3 d, int material);
  // Adds every face of other (already in final coordinates) after this transform.
  void Append(const MeshBuilder& other);

  const std::vector<Face>& Faces() const { return faces_; }
  const std::vector<XMaterial>& Materials() const { return materials_; }
  bool Textured() const;

 private:
  std::vector<XMaterial> materials_;
  std::vector<Face> faces_;
  Matrix transform_ = MatrixIdentity();
};

// Primitives in the builder's current transform. Everything faces outward.
void Box(MeshBuilder& mesh, V3 lo, V3 hi, int material);
// A ring of quads between two circles about the y axis; radius may be 0 (cone).
void Frustum(MeshBuilder& mesh, float r0, float y0, float r1, float y1, int segments, int material,
             bool capBottom, bool capTop, float phase = 0.0f);
// Surface of revolution about y through (radius, y) profile points, bottom to top.
void Lathe(MeshBuilder& mesh, const std::vector<float>& radii, const std::vector<float>& heights,
           int segments, const std::function<int(int band, int segment)>& material);
// Sphere about the y axis; inward flips the faces to be seen from inside.
void Sphere(MeshBuilder& mesh, float radius, int segments, int rings,
            const std::function<int(int ring, int segment)>& material, bool inward = false);

}  // namespace meshgen
