#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

// Groups the widgets on its object and its descendants: a shared alpha, and switches
// for whether they can be operated and whether they receive touches. Enclosing groups
// combine (alphas multiply, any non-interactable group disables); a group with
// ignoreParentGroups stops the groups above it from counting. A disabled group counts
// for nothing.
class WidgetGroup : public Behaviour {
  VANTREL_TYPE(WidgetGroup, Behaviour)
 public:
  float alpha() const { return alpha_; }
  void setAlpha(float a);  // clamped to 0..1

  bool interactable = true;
  bool blocksTouches = true;
  bool ignoreParentGroups = false;

 private:
  float alpha_ = 1;
};

}  // namespace vantrel
