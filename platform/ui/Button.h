#pragma once
#include "platform/events/SceneEvent.h"
#include "platform/scene/Component.h"

namespace vantrel {

// A pressable control. A press and release (click) fires onClick, but only while the
// button is usable: enabled, on an active object, interactable itself and inside no
// enclosing WidgetGroup that is not interactable.
class Button : public Behaviour {
  VANTREL_TYPE(Button, Behaviour)
 public:
  bool interactable = true;
  SceneEvent onClick;

  bool isUsable() const;
  // Presses and releases the button: fires onClick when usable; returns whether it did.
  bool click();
};

}  // namespace vantrel
