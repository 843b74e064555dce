// The broad phase's ray-box test against the slab test the physics library runs in its own
// ray walk (written out below as it stands there): the same answer and the same entry
// distance, bit for bit, for rays and boxes of every kind that matters to it.
#include "platform/physics/RaySlabs.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

namespace vantrel::testing {
namespace {

// The library's test, operation for operation: bounds[sign] is the corner a ray enters by.
bool referenceSlabs(const float from[3], const float inverse[3], const unsigned int sign[3], const float bounds[2][3],
                    float& tmin, float lambdaMax) {
  float tmax, tymin, tymax, tzmin, tzmax;
  tmin = (bounds[sign[0]][0] - from[0]) * inverse[0];
  tmax = (bounds[1 - sign[0]][0] - from[0]) * inverse[0];
  tymin = (bounds[sign[1]][1] - from[1]) * inverse[1];
  tymax = (bounds[1 - sign[1]][1] - from[1]) * inverse[1];
  if ((tmin > tymax) || (tymin > tmax)) return false;
  if (tymin > tmin) tmin = tymin;
  if (tymax < tmax) tmax = tymax;
  tzmin = (bounds[sign[2]][2] - from[2]) * inverse[2];
  tzmax = (bounds[1 - sign[2]][2] - from[2]) * inverse[2];
  if ((tmin > tzmax) || (tzmin > tmax)) return false;
  if (tzmin > tmin) tmin = tzmin;
  if (tzmax < tmax) tmax = tzmax;
  return (tmin < lambdaMax) && (tmax > 0.0f);
}

TEST(RaySlabs, AnswersExactlyAsTheLibrarysSlabTest) {
  std::mt19937 rng(23);
  std::uniform_real_distribution<float> coord(-50, 50), extent(0, 8), unit(-1, 1);
  auto axisValue = [&](unsigned kind) {
    switch (kind) {
      case 0: return 0.0f;  // along an axis: the inverse is the library's large float
      case 1: return -0.0f;
      case 2: return unit(rng) * 1e-6f;
      default: return unit(rng);
    }
  };
  int inside = 0, outside = 0;
  for (int r = 0; r < 4000; ++r) {
    const float from[3] = {coord(rng), coord(rng), coord(rng)};
    float dir[3] = {axisValue(rng() % 6), axisValue(rng() % 6), axisValue(rng() % 6)};
    const float length = std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]);
    if (length == 0) dir[1] = -1;
    float inverse[3];
    unsigned int signs[3];
    for (int k = 0; k < 3; ++k) {
      if (length != 0) dir[k] /= length;
      inverse[k] = dir[k] == 0 ? 1e30f : 1 / dir[k];
      signs[k] = inverse[k] < 0;
    }
    const float lambdaMax = r % 3 == 0 ? 1e5f : extent(rng) * 10;
    const RaySlabs slabs(from, inverse, signs, lambdaMax);
    for (int b = 0; b < 25; ++b) {
      // Boxes round points on the ray (hit, grazed, behind the start, past the end), boxes
      // anywhere (mostly missed), flat boxes and boxes with a face through the start.
      const float along = coord(rng) + 20;
      float lo[3], size[3];
      for (int k = 0; k < 3; ++k) {
        lo[k] = b % 2 ? from[k] + dir[k] * along : coord(rng);
        size[k] = extent(rng);
      }
      if (b % 5 == 0) size[rng() % 3] = 0;
      if (b % 7 == 0) {
        const unsigned k = rng() % 3;
        lo[k] = from[k];
      }
      if (b % 2)
        for (int k = 0; k < 3; ++k) lo[k] -= size[k] * 0.5f;
      const float bounds[2][3] = {{lo[0], lo[1], lo[2]}, {lo[0] + size[0], lo[1] + size[1], lo[2] + size[2]}};
      const float box[8] = {bounds[0][0], bounds[0][1], bounds[0][2], 0, bounds[1][0], bounds[1][1], bounds[1][2], 0};
      float expected = 1, got = 1;
      const bool hit = referenceSlabs(from, inverse, signs, bounds, expected, lambdaMax);
      ASSERT_EQ(slabs.enters(box, got), hit) << "ray " << r << " box " << b;
      if (!hit) {
        ++outside;
        continue;
      }
      ++inside;
      EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(expected)) << "ray " << r << " box " << b;
    }
  }
  EXPECT_GT(inside, 10000);  // both answers were put to the test
  EXPECT_GT(outside, 10000);
}

}  // namespace
}  // namespace vantrel::testing
