#pragma once

namespace vantrel {

class Transform;

// Static helpers on transforms shared by several behaviours.
class QorMethods {
 public:
  // Gives `target` the world position and world rotation of `AlighTo` in one step; the
  // scale is left alone. Does nothing when either is missing.
  static void Align(Transform* target, const Transform* AlighTo);
  // Frame-rate independent easing: `source` moved towards `target` by 1 - e^(-speed * dt).
  static float Damp(float source, float target, float speed, float dt);
  template <class T>
  static T BoolCondition(bool condition, T p, T n) {
    return condition ? p : n;
  }
};

}  // namespace vantrel
