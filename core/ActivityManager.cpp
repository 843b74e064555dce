/*
 * Selects the activity to play from the stored level number and passes endings on to it. Init and
 * NextActivity make the same selection, which reads that number but does not advance it. The
 * chosen activity is kept in currentActivity for the complete and fail operations, while
 * NexActivityUnlock works on the stored numbers alone.
 */
#include "core/ActivityManager.h"

#include "core/Activity.h"
#include "core/GameManager.h"
#include "core/ManagerHelper.h"
#include "core/PrefKeys.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(ActivityManager)

void ActivityManager::reflect(TypeBuilder<ActivityManager>& t) {
  t.readOnly<ActivityManager*>("_Instance", [](const ActivityManager& self) { return _Instance.get(self.engine()); });
  t.field("InitFromGameManager", &ActivityManager::InitFromGameManager);
  t.field("Activity", &ActivityManager::Activity);
  t.privateField("currentActivity", &ActivityManager::currentActivity);
  t.op("Init", &ActivityManager::Init);
  t.op("NextActivity", &ActivityManager::NextActivity);
  t.op("CurrentActivityComplete", &ActivityManager::CurrentActivityComplete);
  t.op("CurrentActivityFailed", &ActivityManager::CurrentActivityFailed);
  t.op("NexActivityUnlock", &ActivityManager::NexActivityUnlock);
}

void ActivityManager::awake() { manager::awake(*this, _Instance, InitFromGameManager, &ActivityManager::Init); }

void ActivityManager::Init() { NextActivity(); }

void ActivityManager::NextActivity() {
  engine().time().timeScale = 1;
  engine().audio().listenerVolume = 1;
  // The current activity is hidden too, so selecting the same level again switches its object off
  // and on, and its onEnable starts the mission anew.
  for (ActivityData& row : Activity)
    if (row.m_Activity) row.m_Activity->gameObject().setActive(false);
  const int level = PrefKeys::getInt(engine().prefs(), PrefKeys::Activity);
  for (ActivityData& row : Activity) {
    if (row.LevelIndex != level) continue;
    // The qualified name is needed because the member table Activity hides the class of the same
    // name.
    if (vantrel::Activity* a = row.m_Activity.get()) {
      // Must be set before activation: Activity::awake reads it and may run inside setActive.
      a->shownByManager_ = true;
      a->gameObject().setActive(true);
      currentActivity = a;
    }
    // The first row with the level wins even if its activity is empty; then, as when no row
    // matches, currentActivity keeps its earlier value.
    break;
  }
}

void ActivityManager::analytics(const std::string& text) {
  if (GameManager* gm = GameManager::Instance(engine())) gm->GoogleAnalytic(text);
}

void ActivityManager::CurrentActivityComplete() {
  vantrel::Activity* a = currentActivity.get();
  if (!a) return;
  a->ActivityComplete();
  analytics(a->gameObject().name() + " Skip");
}

void ActivityManager::CurrentActivityFailed() {
  vantrel::Activity* a = currentActivity.get();
  if (!a) return;
  a->ActivityFailed();
  analytics(a->gameObject().name() + " Skip");
}

void ActivityManager::NexActivityUnlock() {
  PrefStore& prefs = engine().prefs();
  const int level = PrefKeys::getInt(prefs, PrefKeys::Activity);
  const int unlocked = PrefKeys::getInt(prefs, PrefKeys::UnlockLevel);
  // Only the newest level moves the mark: level 3 with 3 unlocked stores 4, while level 2 with 3
  // unlocked changes nothing. Repeating the call at level 3 finds 4 and leaves it.
  if (level == unlocked) PrefKeys::setInt(prefs, PrefKeys::UnlockLevel, unlocked + 1);
}

}  // namespace vantrel
