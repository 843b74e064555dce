/*
 * Reflects the group's switches and holds its alpha within range.
 */
#include "platform/ui/WidgetGroup.h"

#include "platform/math/Mathf.h"
#include "platform/reflect/Reflect.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(WidgetGroup)

void WidgetGroup::reflect(TypeBuilder<WidgetGroup>& t) {
  // A property rather than a plain field, so reflected writes pass through setAlpha and its clamp.
  t.property<float>("alpha", [](const WidgetGroup& g) { return g.alpha(); },
                    [](WidgetGroup& g, float a) { g.setAlpha(a); });
  t.field("interactable", &WidgetGroup::interactable);
  t.field("blocksTouches", &WidgetGroup::blocksTouches);
  t.field("ignoreParentGroups", &WidgetGroup::ignoreParentGroups);
}

void WidgetGroup::setAlpha(float a) { alpha_ = mathf::clamp01(a); }

}  // namespace vantrel
