// Rotation conventions the game's numbers assume: left-handed, Y up, Euler angles in
// degrees applied Z, then X, then Y, read back in [0, 360).
#include <gtest/gtest.h>

#include "platform/math/Quaternion.h"

namespace vantrel {
namespace {

constexpr float kH = 0.70710678f;  // sin 45 = cos 45

::testing::AssertionResult sameRotation(Quaternion a, Quaternion b, float eps = 1e-5f) {
  // A failure prints all the components, which a plain boolean check would hide.
  if (approx(a, b, eps)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") vs ("
                                       << b.x << ", " << b.y << ", " << b.z << ", " << b.w << ")";
}
::testing::AssertionResult near(Vector3 a, Vector3 b, float eps = 1e-4f) {
  if (approx(a, b, eps)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

TEST(RotationTest, EulerGivesTheKnownQuaternions) {
  struct Case {
    Vector3 euler;
    Quaternion q;
  };
  // A quaternion stores half the angle, so 90 degrees gives kH twice and 30 degrees gives sin 15
  // and cos 15. For {90, 90, 0} the product of the Y turn and the X turn has kH * kH = 0.5 in each
  // part, with z negative; swapping the order would flip that sign.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0, 1}},
      {{90, 0, 0}, {kH, 0, 0, kH}},
      {{0, 90, 0}, {0, kH, 0, kH}},
      {{0, 0, 90}, {0, 0, kH, kH}},
      {{30, 0, 0}, {0.25881904f, 0, 0, 0.96592583f}},
      {{0, 180, 0}, {0, 1, 0, 0}},
      // Z first, then X, then Y.
      {{90, 90, 0}, {0.5f, 0.5f, -0.5f, 0.5f}},
      {{0, 90, 90}, {0.5f, 0.5f, 0.5f, 0.5f}},
      {{90, 0, 90}, {0.5f, -0.5f, 0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "euler " << c.euler.x << " " << c.euler.y << " " << c.euler.z);
    EXPECT_TRUE(sameRotation(Quaternion::euler(c.euler), c.q));
    // The rightmost factor acts first, so this product spells out Z, then X, then Y. It checks
    // euler against angleAxis as well as against the fixed numbers.
    Quaternion composed = Quaternion::angleAxis(c.euler.y, Vector3::up()) *
                          Quaternion::angleAxis(c.euler.x, Vector3::right()) *
                          Quaternion::angleAxis(c.euler.z, Vector3::forward());
    EXPECT_TRUE(sameRotation(Quaternion::euler(c.euler), composed));
  }
}

TEST(RotationTest, RotatedDirectionsFollowTheLeftHandedYUpConvention) {
  struct Case {
    Vector3 euler;
    Vector3 in;
    Vector3 out;
  };
  // The two-angle rows depend on the order. With {90, 0, 90}, Z takes right to up and X then takes
  // up to forward. With {90, 90, 0}, X takes forward to down, and the Y turn leaves down where it
  // is.
  const Case cases[] = {
      {{0, 90, 0}, Vector3::forward(), Vector3::right()},
      {{90, 0, 0}, Vector3::forward(), Vector3::down()},
      {{0, 0, 90}, Vector3::right(), Vector3::up()},
      {{90, 90, 0}, Vector3::forward(), Vector3::down()},
      {{90, 0, 90}, Vector3::right(), Vector3::forward()},
      {{0, -90, 0}, Vector3::forward(), Vector3::left()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "euler " << c.euler.x << " " << c.euler.y << " " << c.euler.z);
    EXPECT_TRUE(near(Quaternion::euler(c.euler) * c.in, c.out));
  }
}

TEST(RotationTest, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    Vector3 in;
    Vector3 out;
  };
  // Different angles can describe one rotation, so the expected values fix which set is read back.
  // When the pitch is straight up or down, y and z turn about the same axis; z then reads 0 and y
  // carries both, as in 0 - 40 = -40, read as 320. The 89.5 row is close to that case but must
  // still keep y and z apart.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{45, 45, 45}, {45, 45, 45}},
      {{-30, 0, 0}, {330, 0, 0}},
      {{0, -90, 0}, {0, 270, 0}},
      {{0, 0, -45}, {0, 0, 315}},
      {{0, 360, 0}, {0, 0, 0}},
      {{0, 720.5f, 0}, {0, 0.5f, 0}},
      {{270, 0, 0}, {270, 0, 0}},
      {{100, 0, 0}, {80, 180, 180}},  // pitch past 90 reads back as the equivalent turn
      {{90, 30, 0}, {90, 30, 0}},     // straight down: the whole turn is in y ...
      {{90, 0, 40}, {90, 320, 0}},    // ... which holds y - z
      {{-90, 0, 40}, {270, 40, 0}},   // straight up: y holds y + z
      {{89.5f, 10, 20}, {89.5f, 10, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "euler " << c.in.x << " " << c.in.y << " " << c.in.z);
    Vector3 e = Quaternion::euler(c.in).eulerAngles();
    // The tolerance is in degrees and wider than the default, since angles read back from float
    // components lose some precision.
    EXPECT_TRUE(near(e, c.out, 2e-3f));
    // The comparison above would accept a tiny negative angle in place of 0; these bounds do not,
    // and they keep 360 itself out.
    for (float a : {e.x, e.y, e.z}) {
      EXPECT_GE(a, 0.0f);
      EXPECT_LT(a, 360.0f);
    }
  }
}

TEST(RotationTest, EulerRoundTripsOverAGridOfAngles) {
  // The steps give 13 * 13 * 7 = 1183 combinations, among them pitches of 90 and -90, where y and
  // z cannot be told apart. Whole-number steps are exact in float, so the end values are reached.
  for (float x = -180; x <= 180; x += 30)
    for (float y = -180; y <= 360; y += 45)
      for (float z = -180; z <= 180; z += 60) {
        Quaternion q = Quaternion::euler(x, y, z);
        // Compares rotations and not angles, because a pitch such as 120 reads back as a different
        // but equivalent set.
        EXPECT_TRUE(sameRotation(Quaternion::euler(q.eulerAngles()), q, 1e-4f)) << x << " " << y << " " << z;
      }
}

TEST(RotationTest, LookRotation) {
  struct Case {
    Vector3 forward;
    Vector3 up;
    Quaternion expected;
  };
  // A forward of {0, -1, 1} points 45 degrees down, which is a positive pitch. With right as the
  // up vector, the roll is 270: a turn of -90 about z takes up to right. The last two rows have no
  // usable up or no direction at all and must still give a definite rotation.
  const Case cases[] = {
      {Vector3::forward(), Vector3::up(), Quaternion::identity()},
      {Vector3::right(), Vector3::up(), Quaternion::euler(0, 90, 0)},
      {Vector3::back(), Vector3::up(), Quaternion::euler(0, 180, 0)},
      {{0, -1, 1}, Vector3::up(), Quaternion::euler(45, 0, 0)},
      {{3, 0, 3}, Vector3::up(), Quaternion::euler(0, 45, 0)},  // length does not matter
      {Vector3::forward(), Vector3::right(), Quaternion::euler(0, 0, 270)},
      {Vector3::down(), Vector3::up(), Quaternion::euler(90, 0, 0)},  // up parallel to forward
      {Vector3::zero(), Vector3::up(), Quaternion::identity()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "forward " << c.forward.x << " " << c.forward.y << " " << c.forward.z);
    Quaternion q = Quaternion::lookRotation(c.forward, c.up);
    EXPECT_TRUE(sameRotation(q, c.expected, 1e-5f));
    // A zero forward has no direction to compare with. For the others the vector is normalized,
    // because a rotated unit vector keeps length 1.
    if (c.forward.sqrMagnitude() > 0) {
      EXPECT_TRUE(near(q * Vector3::forward(), c.forward.normalized()));
    }
  }
}

TEST(RotationTest, SlerpTakesTheShorterArcAndClampsT) {
  // The two are 20 degrees apart through 0, but their quaternions have a negative dot product.
  // Blending them without flipping one sign would give the 180 degree turn half way, not the
  // identity.
  Quaternion a = Quaternion::euler(0, 10, 0), b = Quaternion::euler(0, 350, 0);
  EXPECT_TRUE(sameRotation(Quaternion::slerp(a, b, 0.5f), Quaternion::identity()));
  EXPECT_TRUE(sameRotation(Quaternion::slerp(Quaternion::identity(), Quaternion::euler(0, 90, 0), 0.5f),
                           Quaternion::euler(0, 45, 0)));
  EXPECT_TRUE(sameRotation(Quaternion::slerp(Quaternion::identity(), Quaternion::euler(0, 90, 0), 0.25f),
                           Quaternion::euler(0, 22.5f, 0)));
  // A t of -1 or 2 must return an end point and not turn past it.
  EXPECT_TRUE(sameRotation(Quaternion::slerp(a, b, -1), a));
  EXPECT_TRUE(sameRotation(Quaternion::slerp(a, b, 2), b));
  Quaternion q = Quaternion::euler(20, 30, 40);
  // Negating all four parts leaves the rotation unchanged. Without the sign flip, the half-way sum
  // of these two would be zero and could not be normalized.
  EXPECT_TRUE(sameRotation(Quaternion::slerp(q, Quaternion(-q.x, -q.y, -q.z, -q.w), 0.5f), q));
  // Nearly equal rotations do not blow up.
  EXPECT_TRUE(sameRotation(Quaternion::slerp(q, Quaternion::euler(20, 30, 40.001f), 0.5f), q, 1e-4f));
  // b is 10 degrees from the identity, so a step limit of 5 must stop exactly 5 degrees along.
  EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), Quaternion::rotateTowards(Quaternion::identity(), b, 5)), 5,
              1e-3f);
}

}  // namespace
}  // namespace vantrel
