#pragma once
// Row-vector, left-handed matrix math: in A * B the transform A applies first.

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

struct Matrix {
  float m[4][4] = {};  // m[row][column]; translation lives in row 3
};

constexpr float kDegreesToRadians = 0.017453292f;

Matrix MatrixIdentity();
Matrix MatrixTranslation(float x, float y, float z);
Matrix MatrixTranslation(const Vec3& v);
Matrix MatrixScaling(float x, float y, float z);
Matrix MatrixRotationX(float radians);
Matrix MatrixRotationY(float radians);
Matrix MatrixRotationZ(float radians);
Matrix MatrixMultiply(const Matrix& a, const Matrix& b);
Matrix operator*(const Matrix& a, const Matrix& b);
// Returns false (and leaves out untouched) when the matrix is singular.
bool MatrixInverse(const Matrix& in, Matrix& out);
Matrix MatrixLookAtLH(const Vec3& eye, const Vec3& target, const Vec3& up);
Matrix MatrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar);

Vec3 Vec3TransformCoord(const Vec3& v, const Matrix& m);   // point, with the w divide
Vec3 Vec3TransformNormal(const Vec3& v, const Matrix& m);  // direction, no translation
Vec3 Vec3Normalize(const Vec3& v);                         // zero stays zero
float Vec3Dot(const Vec3& a, const Vec3& b);
Vec3 Vec3Cross(const Vec3& a, const Vec3& b);
float Vec3Length(const Vec3& v);
Vec3 operator+(const Vec3& a, const Vec3& b);
Vec3 operator-(const Vec3& a, const Vec3& b);
Vec3 operator*(const Vec3& v, float s);
