#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

class Button;

// Fires a button's click event from a scene event, as if it had been pressed, whether or
// not the button could be pressed right now.
class ButtonInvoker : public Behaviour {
  VANTREL_TYPE(ButtonInvoker, Behaviour)
 public:
  Ref<vantrel::Button> Button;

  void OnClickInvokeButtton();
};

}  // namespace vantrel
