#pragma once
#include "platform/events/SceneEvent.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/PointerHandler.h"

namespace vantrel {

class DriveScript;

// The driving levels' start button: held longer than `durationThreshold` seconds of game
// time, it fires `onLongPress` once and starts the level's vehicle (engine on, full
// accelerator, race on). A long press of exactly the threshold does not fire; the first frame
// after it does. Only a new press re-arms it; while the game is paused it never fires.
class LongPressEventTrigger : public Behaviour, public IPointerHandler {
  VANTREL_TYPE(LongPressEventTrigger, Behaviour)
 public:
  float durationThreshold = 1;
  SceneEvent onLongPress;
  Ref<GameObject> vehicle;

  void start() override;
  void update() override;
  void onPointerDown() override;
  void onPointerUp() override;
  void onPointerExit() override;

 private:
  Ref<DriveScript> driveScriptObj;
  bool isPointerDown = false;
  bool longPressTriggered = false;
  float timePressStarted = 0;
};

}  // namespace vantrel
