/*
 * Hands its own transform and the given target to the shared alignment helper and keeps no state
 * itself.
 */
#include "cinematics/objects/Align.h"

#include "core/QorMethods.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/Transform.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(Align)

void Align::reflect(TypeBuilder<Align>& t) { t.op("AlignTransform", &Align::AlignTransform); }

void Align::AlignTransform(Transform* t) { QorMethods::Align(&transform(), t); }

}  // namespace vantrel
