/*
 * Runs a mission from being shown to its end. Enabling fetches the UI manager, moves the player if
 * a marker is set, and starts a task that fires OnInit after its delay. The ending operations that
 * take a delay start a task that waits and then calls the immediate one, so both ways end through
 * the same code.
 */
#include "core/Activity.h"

#include "core/GameManager.h"
#include "core/UIManager.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(Activity)

void Activity::reflect(TypeBuilder<Activity>& t) {
  t.field("PlayerInitPosition", &Activity::PlayerInitPosition);
  t.field("Cash", &Activity::Cash);
  t.field("OnInitDelayTimer", &Activity::OnInitDelayTimer);
  t.field("OnInit", &Activity::OnInit);
  t.field("OnComplete", &Activity::OnComplete);
  t.field("OnFailed", &Activity::OnFailed);
  t.privateField("UI", &Activity::UI);
  t.op("OnActivityInit", &Activity::OnActivityInit);
  // The casts choose between the two ActivityComplete overloads, since the bare member name would
  // be ambiguous. Both are registered under one name and differ only in the float argument.
  t.op("ActivityComplete", static_cast<void (Activity::*)(float)>(&Activity::ActivityComplete));
  t.op("ActivityComplete", static_cast<void (Activity::*)()>(&Activity::ActivityComplete));
  t.op("ActivityisFailed", &Activity::ActivityisFailed);
  t.op("ActivityFailed", &Activity::ActivityFailed);
}

void Activity::awake() {
  if (!shownByManager_) gameObject().setActive(false);
}

void Activity::onEnable() {
  UI = UIManager::Instance(engine());
  if (PlayerInitPosition)
    if (GameManager* gm = GameManager::Instance(engine())) gm->SetPlayerPosition(PlayerInitPosition.get());
  startTask(InitRoutine());
}

Task Activity::InitRoutine() {
  co_await waitSeconds(OnInitDelayTimer);
  OnInit.invoke();
}

Task Activity::CompleteRoutine(float delay) {
  co_await waitSeconds(delay);
  ActivityComplete();
}

Task Activity::FailedRoutine(float delay) {
  co_await waitSeconds(delay);
  ActivityFailed();
}

// Starts another init wait without placing the player again, so OnInit fires once for this call
// besides the firing that enabling has started.
void Activity::OnActivityInit() { startTask(InitRoutine()); }
void Activity::ActivityComplete(float delay) { startTask(CompleteRoutine(delay)); }
void Activity::ActivityisFailed(float delay) { startTask(FailedRoutine(delay)); }

void Activity::ActivityComplete() {
  if (UI) UI->MissionComplete(Cash);
  if (GameManager* gm = GameManager::Instance(engine())) gm->GoogleAnalytic(gameObject().name() + " Activity Completed");
  OnComplete.invoke();
}

void Activity::ActivityFailed() {
  if (UI) UI->MissionFailed();
  OnFailed.invoke();
}

}  // namespace vantrel
