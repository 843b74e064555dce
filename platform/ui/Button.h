#pragma once
#include "platform/events/SceneEvent.h"
#include "platform/scene/Component.h"
#include "platform/ui/WidgetRect.h"

namespace vantrel {

// A pressable control. A press and release (click) fires onClick, but only while the
// button is usable: enabled, on an active object, interactable itself and inside no
// enclosing WidgetGroup that is not interactable. In the window an Image on the same object
// is its face: lighter under the pointer, darker while pressed, greyed when not usable.
class Button : public Behaviour {
  VANTREL_TYPE(Button, Behaviour)
 public:
  bool interactable = true;
  WidgetRect rect;
  SceneEvent onClick;

  bool isUsable() const;
  // Presses and releases the button: fires onClick when usable; returns whether it did.
  bool click();
};

}  // namespace vantrel
