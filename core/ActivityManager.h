#pragma once
#include <vector>

#include "core/ActivityData.h"
#include "platform/runtime/SingletonSlot.h"
#include "platform/scene/Component.h"

namespace vantrel {

class Activity;

// Holds the gameplay scene's table of activities by level index and shows exactly the one
// whose index is the stored level ("Activity"), hiding all others.
class ActivityManager : public Behaviour {
  VANTREL_TYPE(ActivityManager, Behaviour)
 public:
  static inline SingletonSlot<ActivityManager> _Instance;
  // The stored manager; it does not search the scenes.
  static ActivityManager* Instance() { return _Instance.get(); }
  static ActivityManager* Instance(Engine& engine) { return _Instance.get(engine); }

  bool InitFromGameManager = true;
  std::vector<ActivityData> Activity;  // searched in array order

  void awake() override;

  void Init();
  void NextActivity();
  void CurrentActivityComplete();
  void CurrentActivityFailed();
  void NexActivityUnlock();

  vantrel::Activity* current() const { return currentActivity.get(); }

 private:
  Ref<vantrel::Activity> currentActivity;
  void analytics(const std::string& text);
};

}  // namespace vantrel
