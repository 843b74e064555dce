#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

class Animator;
class AnimatorController;
class FootGrounderIK;
class TimelineManager;

// On a character's root: hands the character's model to a cutscene (the root's own state
// machine and foot grounder stop, the model is detached to the scene root) and takes it
// back afterwards. While a cutscene plays the root follows the model, so the character
// stands where the cutscene left it; outside cutscenes a model that is not the root's child
// is pulled to its parent's origin every frame.
class TimelineHandler : public Behaviour {
  VANTREL_TYPE(TimelineHandler, Behaviour)
 public:
  Ref<Animator> m_Character;

  void IsTimeLine(bool timeline);
  void lateUpdate() override;

 private:
  Ref<vantrel::AnimatorController> AnimatorController;
  Ref<Animator> m_Animator;
  Ref<FootGrounderIK> m_Grounder;
  Ref<TimelineManager> m_TimelineManager;
  bool isInit = false;

  friend struct TimelineHandlerFields;
};

}  // namespace vantrel
