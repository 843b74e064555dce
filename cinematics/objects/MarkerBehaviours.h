#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

// Marks objects for the scene editor's drawing aids; nothing at run time.
class GizmoVisualizer : public Behaviour {
  VANTREL_TYPE(GizmoVisualizer, Behaviour)
};

// Marks timed particle effects; nothing at run time.
class PEDestoryTimed : public Behaviour {
  VANTREL_TYPE(PEDestoryTimed, Behaviour)
};

}  // namespace vantrel
