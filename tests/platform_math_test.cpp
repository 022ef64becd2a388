/*
 * Checks the matrix and vector helpers against values worked by hand. The tests pin down the
 * conventions that callers depend on: points are row vectors, a product applies its left factor
 * first, and translation sits in the last row. ExpectVec compares with a small tolerance, since
 * sines and cosines of float angles are not exact.
 */
#include <gtest/gtest.h>

#include "platform/math.h"

namespace {

void ExpectVec(const Vec3& actual, const Vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// One input goes through both transforms. The normal result leaves out translation and the w
// divide, so it differs from coord wherever the matrix has either.
struct PointCase {
  const char* name;
  Matrix matrix;
  Vec3 in;
  Vec3 coord;   // with the w divide
  Vec3 normal;  // direction only
};

}  // namespace

TEST(Math, TransformsAgainstHandWorkedValues) {
  const float quarter = 90.0f * kDegreesToRadians;
  // Camera at (3, 0, 0) looking at the origin: its right is +z, forward is -x.
  const Matrix lookAt = MatrixLookAtLH({3, 0, 0}, {0, 0, 0}, {0, 1, 0});
  // 90 degrees high, twice as wide, near 1, far 11.
  const Matrix projection = MatrixPerspectiveFovLH(quarter, 2.0f, 1.0f, 11.0f);
  // Worked for "perspective between": the scales are x 0.5, y 1 and z 11/(11-1) = 1.1, with -1.1
  // added to z. So (2, 1, 2) gives (1, 1, 1.1) with w = 2, and after the divide (0.5, 0.5, 0.55).
  // The normal keeps (1, 1, 2.2).
  const PointCase cases[] = {
      {"rotation x turns y to z", MatrixRotationX(quarter), {0, 1, 0}, {0, 0, 1}, {0, 0, 1}},
      {"rotation y turns x to -z", MatrixRotationY(quarter), {1, 0, 0}, {0, 0, -1}, {0, 0, -1}},
      {"rotation z turns x to y", MatrixRotationZ(quarter), {1, 0, 0}, {0, 1, 0}, {0, 1, 0}},
      {"scale then translate", MatrixScaling(2, 4, 8) * MatrixTranslation(1, 2, 3), {1, 1, 1},
       {3, 6, 11}, {2, 4, 8}},
      {"look-at, point on the right", lookAt, {0, 0, 1}, {1, 0, 3}, {1, 0, 0}},
      {"look-at, point above", lookAt, {0, 2, 0}, {0, 2, 3}, {0, 2, 0}},
      {"perspective at near is depth 0", projection, {0, 0, 1}, {0, 0, 0}, {0, 0, 1.1f}},
      {"perspective at far is depth 1", projection, {0, 0, 11}, {0, 0, 1}, {0, 0, 12.1f}},
      {"perspective between", projection, {2, 1, 2}, {0.5f, 0.5f, 0.55f}, {1, 1, 2.2f}},
  };
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectVec(Vec3TransformCoord(c.in, c.matrix), c.coord);
    ExpectVec(Vec3TransformNormal(c.in, c.matrix), c.normal);
  }
}

TEST(Math, InverseUndoesAndRefusesSingular) {
  const Matrix m = MatrixRotationY(0.7f) * MatrixScaling(2, 4, 8) * MatrixTranslation(1, 2, 3);
  Matrix inverse;
  ASSERT_TRUE(MatrixInverse(m, inverse));
  ExpectVec(Vec3TransformCoord(Vec3TransformCoord({0.5f, -2, 7}, m), inverse), {0.5f, -2, 7});
  const Matrix product = m * inverse;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(product.m[i][j], i == j ? 1.0f : 0.0f, 1e-5f);
  }

  // A zero y scale makes the determinant zero. The refused call must leave its output as it was,
  // so the x translation still reads 9.
  Matrix untouched = MatrixTranslation(9, 9, 9);
  EXPECT_FALSE(MatrixInverse(MatrixScaling(1, 0, 1), untouched));
  EXPECT_EQ(untouched.m[3][0], 9.0f);
}

// The origin moves to (1, 0, 0) and then turns to (0, 1, 0). In the other order it would end at
// (1, 0, 0).
TEST(Math, ProductAppliesLeftFirst) {
  const Matrix moveThenTurn = MatrixTranslation(1, 0, 0) * MatrixRotationZ(90.0f * kDegreesToRadians);
  ExpectVec(Vec3TransformCoord({0, 0, 0}, moveThenTurn), {0, 1, 0});
}

TEST(Math, NormalizeKeepsZeroAndScalesTheRest) {
  ExpectVec(Vec3Normalize({0, 0, 0}), {0, 0, 0});
  ExpectVec(Vec3Normalize({0, 3, 4}), {0, 0.6f, 0.8f});
  ExpectVec(Vec3Cross({1, 0, 0}, {0, 1, 0}), {0, 0, 1});
}

TEST(Math, TranslationAppliesAfterRotationInRowOrder) {
  const Matrix m = MatrixRotationY(90.0f * kDegreesToRadians) * MatrixTranslation(1, 2, 3);
  const Vec3 p = Vec3TransformCoord(Vec3{0, 0, 1}, m);
  EXPECT_NEAR(p.x, 2.0f, 1e-5f);  // +z turned by 90 degrees about y is +x
  EXPECT_NEAR(p.y, 2.0f, 1e-5f);
  EXPECT_NEAR(p.z, 3.0f, 1e-5f);
}
