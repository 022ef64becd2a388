#include <gtest/gtest.h>

#include "platform/math.h"

TEST(Math, TranslationAppliesAfterRotationInRowOrder) {
  const Matrix m = MatrixRotationY(90.0f * kDegreesToRadians) * MatrixTranslation(1, 2, 3);
  const Vec3 p = Vec3TransformCoord(Vec3{0, 0, 1}, m);
  EXPECT_NEAR(p.x, 2.0f, 1e-5f);  // +z turned by 90 degrees about y is +x
  EXPECT_NEAR(p.y, 2.0f, 1e-5f);
  EXPECT_NEAR(p.z, 3.0f, 1e-5f);
}
