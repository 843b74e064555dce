#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

// Snaps its own transform onto another's world position and rotation when asked.
class Align : public Behaviour {
  VANTREL_TYPE(Align, Behaviour)
 public:
  void AlignTransform(Transform* t);
};

}  // namespace vantrel
