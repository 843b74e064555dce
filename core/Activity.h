#pragma once
#include "platform/events/SceneEvent.h"
#include "platform/scene/Task.h"
#include "platform/scene/Component.h"

namespace vantrel {

class UIManager;

// One mission of the gameplay scene. It hides its own object when created; the activity
// manager shows it, and showing it starts it: the player is placed on the start marker and,
// after the init delay, OnInit fires. The scene drives the mission and ends it through the
// complete and fail operations, which hand over to the gameplay UI manager.
class Activity : public Behaviour {
  VANTREL_TYPE(Activity, Behaviour)
 public:
  Ref<Transform> PlayerInitPosition;
  int Cash = 100;
  float OnInitDelayTimer = 0;
  SceneEvent OnInit;
  SceneEvent OnComplete;
  SceneEvent OnFailed;
  Ref<UIManager> UI;

  void awake() override;
  void onEnable() override;

  void OnActivityInit();
  void ActivityComplete(float delay);
  void ActivityisFailed(float delay);
  void ActivityComplete();
  void ActivityFailed();

 private:
  friend class ActivityManager;
  Task InitRoutine();
  Task CompleteRoutine(float delay);
  Task FailedRoutine(float delay);
  bool shownByManager_ = false;  // shown before its first creation call: do not hide again
};

}  // namespace vantrel
