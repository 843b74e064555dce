#pragma once
// Private to platform/physics: the broad phase's slab test of a ray against boxes, as
// Bullet's btRayAabb2 does it (with lambda_min 0), set up once per ray so that each box
// costs less. The same operations on the same values in the same order: the same answers
// and entry distances to the last bit.
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace vantrel {

class RaySlabs {
 public:
  // `from` and `inverse` are x, y, z; `inverse` and `signs` (1 where the inverse is
  // negative) as Bullet's ray callback makes them. Boxes count when entered before
  // `lambdaMax`.
  RaySlabs(const float from[3], const float inverse[3], const unsigned int signs[3], float lambdaMax);
  RaySlabs() = default;  // to be assigned before use

  // Whether the ray passes the box whose corners are `box` (min x, y, z, w, then max x, y,
  // z, w: two vectors of four, the last of each unused), and at what distance it enters it.
  // `enter` is unspecified when it does not.
  bool enters(const float box[8], float& enter) const;

 private:
  alignas(16) float from_[4] = {};
  alignas(16) float inverse_[4] = {};
  [[maybe_unused]] alignas(16) unsigned int maxsFirst_[4] = {};  // per axis, all ones when the ray enters by the max
  unsigned int signs_[3] = {};
  float lambdaMax_ = 0;
};

inline RaySlabs::RaySlabs(const float from[3], const float inverse[3], const unsigned int signs[3], float lambdaMax)
    : from_{from[0], from[1], from[2], 0},
      inverse_{inverse[0], inverse[1], inverse[2], 0},
      maxsFirst_{signs[0] ? ~0u : 0u, signs[1] ? ~0u : 0u, signs[2] ? ~0u : 0u, 0u},
      signs_{signs[0], signs[1], signs[2]},
      lambdaMax_(lambdaMax) {}

inline bool RaySlabs::enters(const float box[8], float& enter) const {
  // The six slab distances, each (corner - from) * inverse in single precision.
  alignas(16) float t0[4], t1[4];
#if defined(__SSE__)
  // All six at once: the same subtractions and products, lane by lane.
  const __m128 mins = _mm_loadu_ps(box), maxs = _mm_loadu_ps(box + 4);
  const __m128 first = _mm_load_ps(reinterpret_cast<const float*>(maxsFirst_));
  const __m128 from = _mm_load_ps(from_), inverse = _mm_load_ps(inverse_);
  // The corners swapped bitwise on the axes the ray enters by the max.
  const __m128 swap = _mm_and_ps(_mm_xor_ps(mins, maxs), first);
  const __m128 nearCorner = _mm_xor_ps(mins, swap), farCorner = _mm_xor_ps(maxs, swap);
  _mm_store_ps(t0, _mm_mul_ps(_mm_sub_ps(nearCorner, from), inverse));
  _mm_store_ps(t1, _mm_mul_ps(_mm_sub_ps(farCorner, from), inverse));
#else
  for (int k = 0; k < 3; ++k) {
    t0[k] = (box[signs_[k] * 4 + k] - from_[k]) * inverse_[k];
    t1[k] = (box[(1 - signs_[k]) * 4 + k] - from_[k]) * inverse_[k];
  }
#endif
  // Then btRayAabb2's comparisons, in its order.
  float tmin = t0[0], tmax = t1[0];
  if ((tmin > t1[1]) || (t0[1] > tmax)) return false;
  if (t0[1] > tmin) tmin = t0[1];
  if (t1[1] < tmax) tmax = t1[1];
  if ((tmin > t1[2]) || (t0[2] > tmax)) return false;
  if (t0[2] > tmin) tmin = t0[2];
  if (t1[2] < tmax) tmax = t1[2];
  enter = tmin;
  return (tmin < lambdaMax_) && (tmax > 0.0f);
}

}  // namespace vantrel
