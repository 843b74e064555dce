#include "cinematics/glue/ButtonEventsAssign.h"

#include "core/UIManager.h"
#include "platform/reflect/Reflect.h"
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

void ButtonEventsAssign::AssignEvents() {
  if (!Button)
    if (UIManager* ui = UIManager::Instance(engine())) Button = ui->ActionButton;
  if (!Button) {
    engine().log().log("ButtonEventsAssign: no button to bind on " + gameObject().name());
    return;
  }
  Button->gameObject().setActive(true);
  Button->onClick.removeAllListeners();
  Button->onClick.addListener([self = Ref<ButtonEventsAssign>(this)] {
    if (self) self->onButtonClick();
  });
}

void ButtonEventsAssign::onButtonClick() {
  OnButtonClick.invoke();
  if (ConditionalEvents) ConditionalEvents->OnTriggerEvent.invoke();
  if (!Button) return;
  Button->onClick.removeAllListeners();
  Button->gameObject().setActive(false);
}

}  // namespace vantrel
