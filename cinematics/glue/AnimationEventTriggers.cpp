/*
 * Looks up an animation event's name in a list of name and scene event pairs and fires the match.
 * The comparison is exact and case-sensitive; an unknown name does nothing.
 */
#include "cinematics/glue/AnimationEventTriggers.h"

#include "platform/reflect/Reflect.h"

namespace vantrel {

void AnimationEvents::reflect(TypeBuilder<AnimationEvents>& t) {
  t.field("EventCallBack", &AnimationEvents::EventCallBack);
  t.field("OnEventCallBack", &AnimationEvents::OnEventCallBack);
}

VANTREL_DEFINE_TYPE(AnimationEventTriggers)

void AnimationEventTriggers::reflect(TypeBuilder<AnimationEventTriggers>& t) {
  t.field("AnimationCallBacks", &AnimationEventTriggers::AnimationCallBacks);
  t.op("EventTrigger", &AnimationEventTriggers::EventTrigger);
}

void AnimationEventTriggers::EventTrigger(std::string str) {
  for (const AnimationEvents& e : AnimationCallBacks) {
    if (e.EventCallBack != str) continue;
    // A copy: the scene event may change this list.
    SceneEvent fire = e.OnEventCallBack;
    fire.invoke();
    // Leaving here also keeps the loop from continuing over a list the event may have changed.
    return;
  }
}

}  // namespace vantrel
