// The vector maths shared by 2D and 3D: a 2D vector and the same vector in the z = 0 plane
// move alike, springs settle on the target without overshooting, steps never pass it.
#include <gtest/gtest.h>

#include "platform/math/Vector3.h"

namespace vantrel {
namespace {

TEST(VectorMathTest, TwoAndThreeDimensionsAgreeInThePlane) {
  struct Case {
    Vector2 from, to;
    float smoothTime, maxSpeed;
  } cases[] = {
      {{0, 0}, {10, 0}, 0.3f, mathf::kInfinity},
      {{-4, 2}, {3, -7}, 1.0f, mathf::kInfinity},
      {{0, 0}, {100, 100}, 0.5f, 5.0f},  // speed-limited
  };
  for (const Case& c : cases) {
    Vector2 p2 = c.from, v2;
    Vector3 p3 = toVector3(c.from), v3;
    float lastDistance = Vector2::distance(p2, c.to);
    for (int i = 0; i < 600; ++i) {
      p2 = Vector2::smoothDamp(p2, c.to, v2, c.smoothTime, 1.0f / 60, c.maxSpeed);
      p3 = Vector3::smoothDamp(p3, toVector3(c.to), v3, c.smoothTime, 1.0f / 60, c.maxSpeed);
      ASSERT_TRUE(approx(toVector2(p3), p2, 1e-4f)) << i;
      float d = Vector2::distance(p2, c.to);
      ASSERT_LE(d, lastDistance + 1e-4f) << "the spring moved away at step " << i;
      lastDistance = d;
      if (c.maxSpeed < mathf::kInfinity) {
        ASSERT_LE(v2.magnitude(), c.maxSpeed + 1e-3f);
      }
    }
    if (c.maxSpeed == mathf::kInfinity) {
      EXPECT_LT(lastDistance, 1e-3f);
    }
  }
}

TEST(VectorMathTest, StepsAndClampsNeverOvershoot) {
  EXPECT_EQ(Vector3::moveTowards({0, 0, 0}, {0, 0, 1}, 5), Vector3(0, 0, 1));
  EXPECT_TRUE(approx(Vector3::moveTowards({0, 0, 0}, {0, 0, 10}, 2), Vector3(0, 0, 2)));
  EXPECT_TRUE(approx(Vector2::moveTowards({0, 0}, {3, 4}, 2.5f), Vector2(1.5f, 2)));
  EXPECT_TRUE(approx(Vector2::clampMagnitude({3, 4}, 1), Vector2(0.6f, 0.8f)));
  EXPECT_EQ(Vector3::clampMagnitude({1, 0, 0}, 2), Vector3(1, 0, 0));
}

}  // namespace
}  // namespace vantrel
