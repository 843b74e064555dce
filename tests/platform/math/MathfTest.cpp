// Scalar and vector helpers the game's numbers go through.
#include <gtest/gtest.h>

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

namespace vantrel {
namespace {

TEST(MathfTest, MoveTowardsStepsByAtMostTheDeltaAndNeverOvershoots) {
  struct Case {
    float current, target, maxDelta, expected;
  };
  // A delta of 0 stays put, and a negative one moves away from the target: 2 towards 10 by -1
  // gives 1.
  const Case cases[] = {
      {0, 10, 3, 3}, {9, 10, 3, 10}, {10, 0, 4, 6}, {5, 5, 1, 5}, {0, 10, 0, 0}, {2, 10, -1, 1},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(mathf::moveTowards(c.current, c.target, c.maxDelta), c.expected)
        << c.current << " -> " << c.target << " by " << c.maxDelta;

  EXPECT_TRUE(approx(Vector3::moveTowards({0, 0, 0}, {10, 0, 0}, 3), Vector3(3, 0, 0)));
  // The distance is 5, so a step of 10 lands on the target; the next line's step of 2.5 covers
  // half of it.
  EXPECT_TRUE(approx(Vector3::moveTowards({0, 0, 0}, {3, 4, 0}, 10), Vector3(3, 4, 0)));
  EXPECT_TRUE(approx(Vector3::moveTowards({0, 0, 0}, {3, 4, 0}, 2.5f), Vector3(1.5f, 2, 0)));
  // With no distance left there is no direction to normalize, and the point must come back
  // unchanged.
  EXPECT_TRUE(approx(Vector3::moveTowards({1, 1, 1}, {1, 1, 1}, 1), Vector3(1, 1, 1)));
}

TEST(MathfTest, AngleHelpersTakeTheShorterArc) {
  struct Case {
    float a, b, t, expected;
  };
  // Results are not wrapped: 350 to 10 is +20, so half way is 360. From 0 to 270 the arc is -90,
  // giving -45. t is clamped to 0 and 1.
  const Case lerps[] = {
      {350, 10, 0.5f, 360}, {10, 350, 0.5f, 0}, {0, 270, 0.5f, -45}, {0, 90, 2, 90}, {0, 90, -1, 0}, {170, -170, 0.5f, 180},
  };
  for (const Case& c : lerps) EXPECT_FLOAT_EQ(mathf::lerpAngle(c.a, c.b, c.t), c.expected) << c.a << " " << c.b;
  // A half turn stays +180; one degree more flips the sign.
  EXPECT_FLOAT_EQ(mathf::deltaAngle(0, 180), 180);
  EXPECT_FLOAT_EQ(mathf::deltaAngle(0, 181), -179);
  EXPECT_FLOAT_EQ(mathf::deltaAngle(720, 10), 10);
  EXPECT_FLOAT_EQ(mathf::moveTowardsAngle(350, 10, 5), 355);
  // The step exceeds the 20 degree arc, so the target itself is returned, 10 and not 370.
  EXPECT_FLOAT_EQ(mathf::moveTowardsAngle(350, 10, 30), 10);
}

TEST(MathfTest, ApproximatelyIsRelativeWithATinyAbsoluteFloor) {
  struct Case {
    float a, b;
    bool same;
  };
  // The tolerance grows with the values: 0.5 apart is equal at 1e6, while 1e-5 apart differs at 1.
  const Case cases[] = {
      {1, 1, true},         {0.1f + 0.2f, 0.3f, true}, {1, 1.0000001f, true}, {1, 1.00001f, false},
      {0, 0, true},         {0, 1e-6f, false},         {1e6f, 1e6f + 0.5f, true}, {1e6f, 1e6f + 2, false},
      {-2, -2.0000001f, true}, {-1, 1, false},
  };
  for (const Case& c : cases) EXPECT_EQ(mathf::approximately(c.a, c.b), c.same) << c.a << " vs " << c.b;
}

}  // namespace
}  // namespace vantrel
