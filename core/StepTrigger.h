#pragma once
#include "core/StepsManager.h"
#include "platform/scene/Component.h"

namespace vantrel {

class AudioSource;

// One foot of a character, next to the foot's trigger volume: tells the character's
// StepsManager when the foot lands and plays that step's sound on its own audio source.
class StepTrigger : public Behaviour {
  VANTREL_TYPE(StepTrigger, Behaviour)
 public:
  SoundType m_SoundType = SoundType::TwoDimensionSound;
  Ref<AudioSource> StepAudio;
  float Wait = 0.2f;

  bool HasTrack() const { return hastrack; }
  void HasTrack(bool v) { hastrack = v; }
  StepsManager* stepsManager() const { return _StepsManager.get(); }

  void awake() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;

 private:
  Ref<StepsManager> _StepsManager;
  bool hastrack = false;
};

}  // namespace vantrel
