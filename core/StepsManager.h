#pragma once
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Task.h"
#include "platform/scene/Component.h"

namespace vantrel {

class AudioClip;
class ParticleSystem;
class StepTrigger;

// Spatial blend of a foot's audio source, as a number: heard the same everywhere (0) or
// placed in the world (1).
enum class SoundType { TwoDimensionSound = 0, ThreeDimensionSound = 1 };

// The footstep effects of one character, on its root: a footprint and a dust puff on the
// ground, a splash on water, and a step sound, with one cooldown shared by all feet.
class StepsManager : public Behaviour {
  VANTREL_TYPE(StepsManager, Behaviour)
 public:
  Ref<ParticleSystem> Tracks;
  Ref<ParticleSystem> Dust;
  Ref<ParticleSystem> WaterSplash;
  float StepsVolume = 0.2f;
  int DustParticles = 30;
  int GroundLayer = 0;  // layer mask
  int WaterMask = 0;    // layer mask
  Vector3 Scale = Vector3::one();
  std::vector<Ref<AudioClip>> clips;
  std::vector<Ref<AudioClip>> WaterClips;
  float trackOffset = 0.0085f;
  bool active = true;

  // One foot has landed: produce the step's effects unless the cooldown is running.
  void EnterStep(StepTrigger& foot, float wait);
  virtual void EnableSteps(bool value) { active = value; }

  bool coolingDown() const { return waitrack; }
  void onEnable() override;

 private:
  Task cooldown(float wait);
  // Replaces a template emitter that is not live in the scene by a copy under this object.
  void makeLive(Ref<ParticleSystem>& emitter, bool scaled);

  bool waitrack = false;
  TaskHandle cooldownTask;
};

}  // namespace vantrel
