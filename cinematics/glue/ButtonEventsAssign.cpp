#include "cinematics/glue/ButtonEventsAssign.h"

#include "core/UIManager.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Guard.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Button.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(ButtonEventsAssign)

void ButtonEventsAssign::reflect(TypeBuilder<ButtonEventsAssign>& t) {
  t.field("Button", &ButtonEventsAssign::Button);
  t.field("OnButtonClick", &ButtonEventsAssign::OnButtonClick);
  t.field("ConditionalEvents", &ButtonEventsAssign::ConditionalEvents);
  t.op("AssignEvents", &ButtonEventsAssign::AssignEvents);
  t.op("AddConditionalEvent", &ButtonEventsAssign::AddConditionalEvent);
  t.op("RemoveConditionalEvent", &ButtonEventsAssign::RemoveConditionalEvent);
}

namespace {

// Every listener goes, the calls wired in the scene file as well as those added at run
// time: the bound volume's handler must be the button's only effect.
void clearClick(vantrel::Button& button) {
  button.onClick.calls.clear();
  button.onClick.removeAllListeners();
}

}  // namespace

void ButtonEventsAssign::AssignEvents() {
  if (!Button)
    if (UIManager* ui = UIManager::Instance(engine())) Button = ui->ActionButton;
  if (!needs(*this, Button, "AssignEvents", "button to bind")) return;
  Button->gameObject().setActive(true);
  clearClick(*Button);
  Button->onClick.addListener([self = Ref<ButtonEventsAssign>(this)] {
    if (self) self->onButtonClick();
  });
}

void ButtonEventsAssign::onButtonClick() {
  OnButtonClick.invoke();
  if (ConditionalEvents) ConditionalEvents->OnTriggerEvent.invoke();
  if (!Button) return;
  clearClick(*Button);
  Button->gameObject().setActive(false);
}

}  // namespace vantrel
