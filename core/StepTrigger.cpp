/*
 * Reports a foot's ground contacts to the StepsManager found among its parents and keeps the
 * contact flag that the manager checks. awake prepares the audio source through which EnterStep
 * later plays.
 */
#include "core/StepTrigger.h"

#include "platform/audio/AudioSource.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/GameObject.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(StepTrigger)

void StepTrigger::reflect(TypeBuilder<StepTrigger>& t) {
  t.field("m_SoundType", &StepTrigger::m_SoundType);
  t.privateField("_StepsManager", &StepTrigger::_StepsManager);
  t.field("StepAudio", &StepTrigger::StepAudio);
  t.field("Wait", &StepTrigger::Wait);
  t.privateField("hastrack", &StepTrigger::hastrack);
  t.property<bool>(
      "HasTrack", [](const StepTrigger& s) { return s.hastrack; }, [](StepTrigger& s, bool v) { s.hastrack = v; });
}

void StepTrigger::awake() {
  _StepsManager = gameObject().getComponentInParent<StepsManager>();
  StepAudio = getComponent<AudioSource>();
  if (!StepAudio) StepAudio = gameObject().addComponent<AudioSource>();
  // The enum's numbers are the blend values themselves, so ThreeDimensionSound gives 1.0.
  StepAudio->setSpatialBlend(static_cast<float>(m_SoundType));
  if (_StepsManager) StepAudio->setVolume(_StepsManager->StepsVolume);
}

void StepTrigger::onTriggerEnter(Collider&) {
  // The manager sees the foot as it was before this contact.
  if (_StepsManager) _StepsManager->EnterStep(*this, Wait);
  // Setting this before the call would make EnterStep stop at its HasTrack check, without print or
  // sound.
  hastrack = true;
}

void StepTrigger::onTriggerExit(Collider&) { hastrack = false; }

}  // namespace vantrel
