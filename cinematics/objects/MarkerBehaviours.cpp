/*
 * Defines two behaviours with no state and no callbacks; their reflection adds no fields or
 * operations.
 */
#include "cinematics/objects/MarkerBehaviours.h"

#include "platform/reflect/Reflect.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(GizmoVisualizer)
VANTREL_DEFINE_TYPE(PEDestoryTimed)

void GizmoVisualizer::reflect(TypeBuilder<GizmoVisualizer>&) {}
void PEDestoryTimed::reflect(TypeBuilder<PEDestoryTimed>&) {}

}  // namespace vantrel
