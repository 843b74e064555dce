#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

// Marks the guidance line's current target: the scene keeps one of them active at a time.
class PathTarget : public Behaviour {
  VANTREL_TYPE(PathTarget, Behaviour)
};

// Placed on guidance helpers in the scenes; it has no fields and does nothing.
class PathFollow : public Behaviour {
  VANTREL_TYPE(PathFollow, Behaviour)
};

}  // namespace vantrel
