/*
 * Switches a character between its own control and a cutscene's, then keeps root and model
 * together each frame. IsTimeLine does the switch and lateUpdate the following, which depends on
 * the manager's IsTimelinePlaying flag and stays idle until the first switch.
 */
#include "story/cutscenes/TimelineHandler.h"

#include "story/cutscenes/TimelineManager.h"
#include "core/QorMethods.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/ik/FootGrounderIK.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(TimelineHandler)

struct TimelineHandlerFields {
  // The header makes this struct a friend, which lets it take pointers to the private members.
  static void add(TypeBuilder<TimelineHandler>& t) {
    using H = TimelineHandler;
    t.privateField("AnimatorController", &H::AnimatorController);
    t.privateField("m_Animator", &H::m_Animator);
    t.privateField("m_Grounder", &H::m_Grounder);
    t.privateField("m_TimelineManager", &H::m_TimelineManager);
    t.privateField("isInit", &H::isInit);
  }
};

void TimelineHandler::reflect(TypeBuilder<TimelineHandler>& t) {
  t.field("m_Character", &TimelineHandler::m_Character);
  TimelineHandlerFields::add(t);
  t.op("IsTimeLine", &TimelineHandler::IsTimeLine);
}

void TimelineHandler::IsTimeLine(bool timeline) {
  // Captured only once: the code below clears the animator's controller for a cutscene, so reading
  // it again later could store null and lose the one to restore.
  if (!isInit) {
    m_Animator = getComponent<Animator>();
    AnimatorController = m_Animator ? m_Animator->runtimeAnimatorController() : nullptr;
    m_Grounder = getComponent<FootGrounderIK>();
    m_TimelineManager = TimelineManager::Instance(engine());
    isInit = true;
  }
  if (Animator* own = m_Animator.get()) own->setRuntimeAnimatorController(timeline ? nullptr : AnimatorController.get());
  m_Grounder = gameObject().getComponentInChildren<FootGrounderIK>(true);
  if (FootGrounderIK* feet = m_Grounder.get()) feet->setEnabled(!timeline);
  Animator* model = m_Character.get();
  // Without a model only the root's animator and foot grounder are switched.
  if (!model) return;
  Transform& modelT = model->transform();
  if (timeline && modelT.parent()) {
    modelT.setParent(nullptr, true);
    return;
  }
  // The root is off while the model is attached to it again, and ends up active even if it was
  // inactive before.
  gameObject().setActive(false);
  modelT.setParent(&transform(), true);
  gameObject().setActive(true);
}

void TimelineHandler::lateUpdate() {
  if (!isInit) return;
  Animator* model = m_Character.get();
  if (!model) return;
  Transform& modelT = model->transform();
  const bool playing = m_TimelineManager && m_TimelineManager->IsTimelinePlaying;
  // The root is moved to the model, not the reverse, because the timeline drives the model during
  // a cutscene.
  if (playing) QorMethods::Align(&transform(), &modelT);
  if (modelT.parent() != &transform() && !playing) {
    modelT.setLocalPosition(Vector3::zero());
    Quaternion q = modelT.localRotation();
    q.y = 0;
    modelT.setLocalRotation(q);
  }
}

}  // namespace vantrel
