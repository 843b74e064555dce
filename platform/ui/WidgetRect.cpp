/*
 * Lists the rect's members for the reflection system under string names, which stay the same for
 * their users even if a C++ member is renamed.
 */
#include "platform/ui/WidgetRect.h"

#include "platform/reflect/Reflect.h"

namespace vantrel {

void WidgetRect::reflect(TypeBuilder<WidgetRect>& t) {
  t.field("x", &WidgetRect::x);
  t.field("y", &WidgetRect::y);
  t.field("width", &WidgetRect::width);
  t.field("height", &WidgetRect::height);
  t.field("anchor", &WidgetRect::anchor);
  t.field("stretchWidth", &WidgetRect::stretchWidth);
  t.field("stretchHeight", &WidgetRect::stretchHeight);
}

}  // namespace vantrel
