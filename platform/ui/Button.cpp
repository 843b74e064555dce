/*
 * Reflects the button's fields and turns a click into an onClick event.
 */
#include "platform/ui/Button.h"

#include "platform/reflect/Reflect.h"
#include "platform/ui/Widget.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(Button)

void Button::reflect(TypeBuilder<Button>& t) {
  t.field("interactable", &Button::interactable);
  t.field("rect", &Button::rect);
  t.field("onClick", &Button::onClick);
}

// The button's own flag and the state of its surroundings must both allow use.
bool Button::isUsable() const { return interactable && widgetUsable(*this); }

bool Button::click() {
  if (!isUsable()) return false;
  onClick.invoke();
  return true;
}

}  // namespace vantrel
