/*
 * Exposes Curve's point list to reflection as "points".
 */
#include "characters/Curve.h"

#include "platform/reflect/Reflect.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(Curve)

void Curve::reflect(TypeBuilder<Curve>& t) { t.field("points", &Curve::points); }

}  // namespace vantrel
