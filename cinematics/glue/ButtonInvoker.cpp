/*
 * Passes a scene event on to a button by invoking its click event directly; with no button set,
 * the call does nothing.
 */
#include "cinematics/glue/ButtonInvoker.h"

#include "platform/reflect/Reflect.h"
#include "platform/ui/Button.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(ButtonInvoker)

void ButtonInvoker::reflect(TypeBuilder<ButtonInvoker>& t) {
  t.field("Button", &ButtonInvoker::Button);
  t.op("OnClickInvokeButtton", &ButtonInvoker::OnClickInvokeButtton);
}

void ButtonInvoker::OnClickInvokeButtton() {
  if (Button) Button->onClick.invoke();
}

}  // namespace vantrel
