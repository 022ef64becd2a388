/*
 * Builds and applies 4 x 4 matrices for row vectors: the vector stands on the left, elements are
 * m[row][column], and translation sits in row 3. In a product the left matrix therefore acts
 * first. View and projection are left-handed, with +Z pointing into the scene, and angles are in
 * radians.
 */
#include "platform/math.h"

#include <cmath>

// Only the diagonal is written, so this counts on a new Matrix being all zeros, as scaling and
// projection do.
Matrix MatrixIdentity() {
  Matrix r;
  for (int i = 0; i < 4; ++i) r.m[i][i] = 1.0f;
  return r;
}

Matrix MatrixTranslation(float x, float y, float z) {
  Matrix r = MatrixIdentity();
  r.m[3][0] = x;
  r.m[3][1] = y;
  r.m[3][2] = z;
  return r;
}

Matrix MatrixTranslation(const Vec3& v) { return MatrixTranslation(v.x, v.y, v.z); }

Matrix MatrixScaling(float x, float y, float z) {
  Matrix r;
  r.m[0][0] = x;
  r.m[1][1] = y;
  r.m[2][2] = z;
  r.m[3][3] = 1.0f;
  return r;
}

// A positive angle turns +Y towards +Z: at 90 degrees (0, 1, 0) becomes row 1, which is then (0,
// 0, 1).
Matrix MatrixRotationX(float radians) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  Matrix r = MatrixIdentity();
  r.m[1][1] = c;
  r.m[1][2] = s;
  r.m[2][1] = -s;
  r.m[2][2] = c;
  return r;
}

Matrix MatrixRotationY(float radians) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  Matrix r = MatrixIdentity();
  r.m[0][0] = c;
  r.m[0][2] = -s;
  r.m[2][0] = s;
  r.m[2][2] = c;
  return r;
}

Matrix MatrixRotationZ(float radians) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  Matrix r = MatrixIdentity();
  r.m[0][0] = c;
  r.m[0][1] = s;
  r.m[1][0] = -s;
  r.m[1][1] = c;
  return r;
}

// Order matters: scaling by 2 times a translation by 1 along x sends x = 3 to 7, while the swapped
// product gives 8.
Matrix MatrixMultiply(const Matrix& a, const Matrix& b) {
  Matrix r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a.m[i][k] * b.m[k][j];
      r.m[i][j] = sum;
    }
  }
  return r;
}

Matrix operator*(const Matrix& a, const Matrix& b) { return MatrixMultiply(a, b); }

// The row operations that turn the left half of a from the input into the identity turn the right
// half from the identity into the inverse. Returns false for a singular matrix, with out
// untouched. Both arguments may be the same matrix, as in is read whole before out is written.
bool MatrixInverse(const Matrix& in, Matrix& out) {
  // Gauss-Jordan elimination with partial pivoting, in double for accuracy.
  double a[4][8];
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      a[i][j] = in.m[i][j];
      a[i][j + 4] = (i == j) ? 1.0 : 0.0;
    }
  }
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    for (int row = col + 1; row < 4; ++row) {
      // Dividing by the largest entry left in the column keeps rounding errors small and avoids a
      // zero pivot where another row can serve.
      if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
    }
    if (std::fabs(a[pivot][col]) < 1e-12) return false;
    if (pivot != col) {
      for (int j = 0; j < 8; ++j) std::swap(a[pivot][j], a[col][j]);
    }
    const double inv = 1.0 / a[col][col];
    for (int j = 0; j < 8; ++j) a[col][j] *= inv;
    for (int row = 0; row < 4; ++row) {
      if (row == col) continue;
      // Saved first, because the loop below overwrites a[row][col] on its way.
      const double f = a[row][col];
      if (f == 0.0) continue;
      for (int j = 0; j < 8; ++j) a[row][j] -= f * a[col][j];
    }
  }
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) out.m[i][j] = static_cast<float>(a[i][j + 4]);
  }
  return true;
}

// The camera axes go into columns, and row 3 brings eye to the origin: seen from (0, 0, -5), a
// target at the origin lands at z = 5. Eye must differ from target and up must not be parallel to
// the view direction, or an axis becomes zero and the matrix can't be inverted.
Matrix MatrixLookAtLH(const Vec3& eye, const Vec3& target, const Vec3& up) {
  const Vec3 zaxis = Vec3Normalize(target - eye);
  const Vec3 xaxis = Vec3Normalize(Vec3Cross(up, zaxis));
  const Vec3 yaxis = Vec3Cross(zaxis, xaxis);
  Matrix r = MatrixIdentity();
  r.m[0][0] = xaxis.x;
  r.m[1][0] = xaxis.y;
  r.m[2][0] = xaxis.z;
  r.m[0][1] = yaxis.x;
  r.m[1][1] = yaxis.y;
  r.m[2][1] = yaxis.z;
  r.m[0][2] = zaxis.x;
  r.m[1][2] = zaxis.y;
  r.m[2][2] = zaxis.z;
  r.m[3][0] = -Vec3Dot(xaxis, eye);
  r.m[3][1] = -Vec3Dot(yaxis, eye);
  r.m[3][2] = -Vec3Dot(zaxis, eye);
  return r;
}

Matrix MatrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar) {
  const float yScale = 1.0f / std::tan(fovY / 2.0f);
  const float xScale = yScale / aspect;
  Matrix r;
  r.m[0][0] = xScale;
  r.m[1][1] = yScale;
  // With m[3][2] this maps zNear to depth 0 and zFar to 1 after the division by w, which m[2][3]
  // sets to the view z. For planes 1 and 100, z = 100 gives (10000 - 100) / 99 = 100, and 100 /
  // 100 = 1.
  r.m[2][2] = zFar / (zFar - zNear);
  r.m[2][3] = 1.0f;
  r.m[3][2] = -zNear * zFar / (zFar - zNear);
  return r;
}

Vec3 Vec3TransformCoord(const Vec3& v, const Matrix& m) {
  const float x = v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0];
  const float y = v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1];
  const float z = v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + m.m[3][2];
  const float w = v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + m.m[3][3];
  // No finite point exists for w = 0, so the origin is returned instead of dividing by zero.
  if (w == 0.0f) return Vec3{0.0f, 0.0f, 0.0f};
  return Vec3{x / w, y / w, z / w};
}

// Row 3 is left out, so translation doesn't affect directions. The result is not normalized, so a
// scaling changes its length.
Vec3 Vec3TransformNormal(const Vec3& v, const Matrix& m) {
  return Vec3{v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0],
              v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
              v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]};
}

float Vec3Length(const Vec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

Vec3 Vec3Normalize(const Vec3& v) {
  const float length = Vec3Length(v);
  if (length == 0.0f) return Vec3{0.0f, 0.0f, 0.0f};
  return Vec3{v.x / length, v.y / length, v.z / length};
}

float Vec3Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// X cross Y gives Z, and swapping the arguments flips the sign; MatrixLookAtLH depends on this
// order for its axes.
Vec3 Vec3Cross(const Vec3& a, const Vec3& b) {
  return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vec3 operator+(const Vec3& a, const Vec3& b) { return Vec3{a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(const Vec3& a, const Vec3& b) { return Vec3{a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(const Vec3& v, float s) { return Vec3{v.x * s, v.y * s, v.z * s}; }
