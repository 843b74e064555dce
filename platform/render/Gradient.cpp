/*
 * Evaluates a gradient by sampling two independent key lists, one for colour and one for alpha,
 * with the same template. The lists may differ in length and times.
 */
#include "platform/render/Gradient.h"

#include "platform/math/Mathf.h"
#include "platform/reflect/Reflect.h"

namespace vantrel {

void GradientColorKey::reflect(TypeBuilder<GradientColorKey>& t) {
  t.field("color", &GradientColorKey::color);
  t.field("time", &GradientColorKey::time);
}

void GradientAlphaKey::reflect(TypeBuilder<GradientAlphaKey>& t) {
  t.field("alpha", &GradientAlphaKey::alpha);
  t.field("time", &GradientAlphaKey::time);
}

void Gradient::reflect(TypeBuilder<Gradient>& t) {
  t.field("colorKeys", &Gradient::colorKeys);
  t.field("alphaKeys", &Gradient::alphaKeys);
}

namespace {

// Interpolates a key value at `time` over keys sorted by time (they are authored in order).
template <class Key, class V, class Get>
V sample(const std::vector<Key>& keys, float time, V none, Get get) {
  if (keys.empty()) return none;
  if (time <= keys.front().time) return get(keys.front());
  for (size_t i = 1; i < keys.size(); ++i) {
    if (time <= keys[i].time) {
      // The earlier tests have failed, so time lies past a.time. Two keys at the same time
      // therefore make a hard step: that exact time gives the first, anything later starts from
      // the second.
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      const float span = b.time - a.time;
      // With keys at 0.2 and 0.6, time 0.3 gives 0.25.
      const float t = span > 0 ? (time - a.time) / span : 1.0f;
      return get(a) + (get(b) - get(a)) * t;
    }
  }
  return get(keys.back());
}

}  // namespace

Color Gradient::evaluate(float time) const {
  time = mathf::clamp01(time);
  Color rgb = sample(colorKeys, time, Color::white(), [](const GradientColorKey& k) { return k.color; });
  float a = sample(alphaKeys, time, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
  // Alpha comes from the alpha keys alone; whatever alpha the colour keys carry is replaced.
  return rgb.withAlpha(a);
}

}  // namespace vantrel
