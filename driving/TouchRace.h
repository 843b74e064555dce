#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

class Camera;
class DriveScript;
class Sprite;

// The on-screen forward and reverse pedals as two buttons whose press and release events
// set the flags; every frame the flags drive the vehicle (reverse wins when both are held).
class TouchRace : public Behaviour {
  VANTREL_TYPE(TouchRace, Behaviour)
 public:
  bool isRacePressed = false;
  bool isbrakePressed = false;
  Ref<GameObject> Vehicle;
  Ref<DriveScript> driveScript;

  void start() override;
  void update() override;
  void onPointerDownRaceButton() { isRacePressed = true; }
  void onPointerUpRaceButton() { isRacePressed = false; }
  void onPointerDownBrakeButton() { isbrakePressed = true; }
  void onPointerUpBrakeButton() { isbrakePressed = false; }
};

// A single reverse pedal bound to a button's press and release events.
class TouchBreak : public Behaviour {
  VANTREL_TYPE(TouchBreak, Behaviour)
 public:
  bool isBreakPressed = false;
  Ref<GameObject> Vehicle;
  Ref<DriveScript> driveScript;

  void start() override;
  void update() override;
  void OnPointerDown() { isBreakPressed = true; }
  void OnPointerUp() { isBreakPressed = false; }
};

}  // namespace vantrel
