/*
 * Moves a matching collider's object under the volume on entry and to the scene root on exit. The
 * earlier parent is not remembered, so an object that came in as a child of something else leaves
 * without a parent.
 */
#include "cinematics/glue/MakeChildEvent.h"

#include "cinematics/glue/TriggerTags.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Reflect.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(MakeChildEvent)

void MakeChildEvent::reflect(TypeBuilder<MakeChildEvent>& t) {
  t.field("TriggerTags", &MakeChildEvent::TriggerTags);
  t.field("OnTriggerEnterEvent", &MakeChildEvent::OnTriggerEnterEvent);
  t.field("OnTriggerExitEvent", &MakeChildEvent::OnTriggerExitEvent);
}

void MakeChildEvent::onTriggerEnter(Collider& other) {
  const int n = matchingTagCount(TriggerTags, other.gameObject());
  for (int i = 0; i < n; ++i) {
    // Done before the event, so its handlers already find the object under the volume.
    other.transform().setParent(&transform(), true);
    OnTriggerEnterEvent.invoke();
  }
}

void MakeChildEvent::onTriggerExit(Collider& other) {
  const int n = matchingTagCount(TriggerTags, other.gameObject());
  for (int i = 0; i < n; ++i) {
    other.transform().setParent(nullptr, true);
    OnTriggerExitEvent.invoke();
  }
}

}  // namespace vantrel
