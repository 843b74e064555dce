#pragma once

namespace vantrel {

class Transform;

// Static helpers on transforms shared by several behaviours.
class QorMethods {
 public:
  // Gives `target` the world position and world rotation of `AlighTo` in one step; the
  // scale is left alone. Does nothing when either is missing.
  static void Align(Transform* target, const Transform* AlighTo);
};

}  // namespace vantrel
