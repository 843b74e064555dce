#pragma once
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace vantrel {

class Animator;
class AudioSource;
class Transform;

// Moves the limbs of a jointed figure — child objects "Arm L", "Arm R", "Leg L", "Leg R"
// and "Head", each turning about its local X at its joint — after the Animator on the same
// object (or, when that one is idle with no parameters, the nearest one above it that has
// a state or parameters, such as a character's root): arms and legs swing while it is in "Walk" or "Run", the arms go up in "Jump",
// the knees give in "Land", and the figure breathes while idle. An animator with no
// controller is read from the parameters a character motor sets ("Walk" above 0.5 walks,
// "Run" above 75 as well runs, "OnGround" false jumps). Each time a foot comes down
// while walking or running, the AudioSource on the same object (if any) plays the next of
// the footstep clips as a one-shot. Missing joints, animator or source are skipped.
class FigurePose : public Behaviour {
  VANTREL_TYPE(FigurePose, Behaviour)
 public:
  std::vector<Ref<AudioClip>> footsteps;
  float walkCycle = 1.0f;  // seconds for two steps while walking
  float runCycle = 0.62f;  // and while running

  void start() override;
  void lateUpdate() override;

  float swing() const { return swing_; }  // current limb swing in degrees
  int steps() const { return steps_; }    // footfalls so far

 private:
  Animator* driver() const;
  Transform* armL_ = nullptr;
  Transform* armR_ = nullptr;
  Transform* legL_ = nullptr;
  Transform* legR_ = nullptr;
  Transform* head_ = nullptr;
  float phase_ = 0;  // 0..1 of the gait cycle
  float swing_ = 0;
  float raise_ = 0;  // arms raised (jump), degrees
  float crouch_ = 0; // legs bent (landing), degrees
  float idleTime_ = 0;
  int steps_ = 0;
};

}  // namespace vantrel
