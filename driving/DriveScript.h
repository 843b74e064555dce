#pragma once
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace vantrel {

class HudCameraScript;
class WheelCollider;

// The player's vehicle in a driving level: turns the driving values (accelerator, brake,
// steer) into wheel torques and steer angles each frame, spins and steers the wheel
// models, finds the "EndPoint" under the vehicle, and reacts to obstacles and triggers.
class DriveScript : public Behaviour {
  VANTREL_TYPE(DriveScript, Behaviour)
 public:
  // Platform values: the engine's platform kinds.
  static constexpr int kDevice = 0;  // a phone or tablet ("Android")
  static constexpr int kEditor = 1;  // the desktop editor

  std::vector<Ref<Transform>> wheels;  // 0,1 front colliders; 2,3 rear; 4-7 models; 8,9 pivots
  float enginePower = 30;
  float engineStart = 1;
  float power = 0;
  float brake = 0;
  float steer = 0;
  float maxSteer = 25;
  float divider = 10;
  float busSpeed = 0;
  bool raceOn = false;
  float accelerator = 0;
  Vector3 centerOfMass;
  Ref<GameObject> hudCameraObj;
  Ref<HudCameraScript> hudScript;
  Ref<GameObject> arrow;

  void start() override;
  void update() override;
  void onCollisionEnter(const Collision& c) override;
  void onTriggerEnter(Collider& other) override;

  void applyBreak();
  void releaseBreak();
  void tiltControls();
  WheelCollider* GetCollider(int n) const;
  GameObject* getWheel(int n) const;

  // The three patterns every control writes.
  void pressForward();
  void pressReverse();
  void release();
  // The on-screen steering wheel held by the mouse on the desktop: while it is, the wheel's
  // steer stands unless a steering key is held.
  void setWheelHeld(bool held) { wheelHeld_ = held; }

 private:
  friend struct DriveScriptAccess;
  Task waitfun();

  float topSpeed = 50;
  float reverseSpeed = -25;
  int Platform = kEditor;
  bool isTilt = false;
  bool wheelHeld_ = false;
};

}  // namespace vantrel
