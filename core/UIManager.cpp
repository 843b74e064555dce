/*
 * Runs the interface of a level: control and HUD fading, the pause menu, hints, mission results,
 * giving up and scene loads. TickUpdate reads the pause and escape keys, refreshes the touch
 * controls and fades the groups towards the state that Focus last set. The panels stop the game by
 * setting timeScale to 0, and Resume, CancelGiveUp or a scene load set it back to 1. Scene changes
 * made here go through LoadingScene, which fills the operation that makes TickUpdate ignore the
 * keys.
 */
#include "core/UIManager.h"

#include <cmath>

#include "core/ActivityManager.h"
#include "core/ControllerInputManager.h"
#include "core/GameLinks.h"
#include "core/GameManager.h"
#include "core/LoadScreen.h"
#include "core/ManagerHelper.h"
#include "core/PrefKeys.h"
#include "core/IVehicleSwitch.h"
#include "platform/content/SceneManager.h"
#include "platform/math/Mathf.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/services/AppServices.h"
#include "platform/services/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/WidgetGroup.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(UIManager)

void UIManager::reflect(TypeBuilder<UIManager>& t) {
  t.readOnly<UIManager*>("_Instance", [](const UIManager& self) { return _Instance.get(self.engine()); });
  t.field("InitFromGameManager", &UIManager::InitFromGameManager);
  t.field("ActionButton", &UIManager::ActionButton);
  t.field("ControlsGroup", &UIManager::ControlsGroup);
  t.field("HUDIndicatorGroup", &UIManager::HUDIndicatorGroup);
  t.field("MissionRewardTxt", &UIManager::MissionRewardTxt);
  t.field("MissionCompletePanel", &UIManager::MissionCompletePanel);
  t.field("MissionFailedPanel", &UIManager::MissionFailedPanel);
  t.field("Loading", &UIManager::Loading);
  t.field("LoadingSlider", &UIManager::LoadingSlider);
  t.field("LoadingText", &UIManager::LoadingText);
  // The load in progress, seen by name as its progress (-1 while none is running).
  t.readOnly<float>("operation", [](const UIManager& u) { return u.operation ? u.operation->progress() : -1.0f; });
  t.privateField("gameManager", &UIManager::gameManager);
  t.privateField("isFocus", &UIManager::isFocus);
  t.field("panel", &UIManager::panel);
  t.field("InsButtoin", &UIManager::InsButtoin);
  t.field("textIns", &UIManager::textIns);
  t.field("TimePanel", &UIManager::TimePanel);
  t.field("textTime", &UIManager::textTime);
  t.field("pause", &UIManager::pause);
  t.field("IsPause", &UIManager::IsPause);
  t.field("TouchControls", &UIManager::TouchControls);
  t.field("KeysHint", &UIManager::KeysHint);
  t.field("GiveUpPanel", &UIManager::GiveUpPanel);
  t.field("BackScene", &UIManager::BackScene);
  t.op("AddUpdate", &UIManager::AddUpdate);
  t.op("RemoveUpdate", &UIManager::RemoveUpdate);
  t.op("TickUpdate", &UIManager::TickUpdate);
  t.op("Init", &UIManager::Init);
  t.op("Focus", &UIManager::Focus);
  t.op("MissionComplete", &UIManager::MissionComplete);
  t.op("MissionFailed", &UIManager::MissionFailed);
  t.op("PauseMenu", &UIManager::PauseMenu);
  t.op("Pause", &UIManager::Pause);
  t.op("Resume", &UIManager::Resume);
  t.op("ShowHint", &UIManager::ShowHint);
  t.op("HideHint", &UIManager::HideHint);
  t.op("CoverHint", &UIManager::CoverHint);
  t.op("InstructionText", &UIManager::InstructionText);
  t.op("Restart", &UIManager::Restart);
  t.op("Next", &UIManager::Next);
  t.op("MainMenu", &UIManager::MainMenu);
  t.op("LoadScene", &UIManager::LoadScene);
  t.op("SkipLevel", &UIManager::SkipLevel);
  t.op("Rate", &UIManager::Rate);
  t.op("GiveUp", &UIManager::GiveUp);
  t.op("ConfirmGiveUp", &UIManager::ConfirmGiveUp);
  t.op("CancelGiveUp", &UIManager::CancelGiveUp);
  t.op("Back", &UIManager::Back);
}

void UIManager::awake() { manager::awake(*this, _Instance, InitFromGameManager, &UIManager::Init); }

void UIManager::start() { manager::start(*this, InitFromGameManager, &UIManager::Init); }

void UIManager::AddUpdate() { manager::joinTicks(*this, &UIManager::TickUpdate); }

void UIManager::RemoveUpdate() { manager::leaveTicks(*this, &UIManager::TickUpdate); }

void UIManager::Init() {
  gameManager = GameManager::Instance(engine());
  // The controls start invisible and TickUpdate fades them in for as long as isFocus is false.
  if (ControlsGroup) ControlsGroup->setAlpha(0);
  if (ActionButton) ActionButton->gameObject().setActive(false);
}

void UIManager::TickUpdate() {
  // The pause button of a controller (Start) or of the keyboard (P) opens and closes the
  // pause menu; Escape (a phone's back key, a controller's Back) goes back one step.
  const Input& in = engine().input();
  // Once a load has begun both keys are ignored; otherwise Pause could set timeScale back to 0
  // under the loading view.
  if (!operation) {
    if (in.getButtonDown("Pause")) {
      // panelShown also counts the pause panel itself, so IsPause is what lets the same button
      // close the menu. Over a result or the give-up question the button does nothing.
      if (!panelShown() || IsPause) PauseMenu();
    } else if (in.getKeyDown("escape")) {
      Back();
    }
  }
  updateTouchControls();
  const float target = isFocus ? 0.0f : 1.0f;
  // Alpha moves by at most deltaTime per tick, so a full fade takes one second: with a step of
  // 0.02 a group at 1 goes to 0.98, then 0.96.
  const float step = engine().time().deltaTime;
  for (WidgetGroup* group : {ControlsGroup.get(), HUDIndicatorGroup.get()})
    if (group) group->setAlpha(mathf::moveTowards(group->alpha(), target, step));
}

// Control and interaction switch at once, while the visible fade follows over the next ticks. True
// takes control away from the player, false gives it back.
void UIManager::Focus(bool focus) {
  isFocus = focus;
  if (GameManager* gm = GameManager::Instance(engine()))
    if (gm->Controller) gm->Controller->CanControl = !focus;
  if (ControlsGroup) ControlsGroup->interactable = !focus;
}

GameObject* UIManager::currentVehicleSound() const {
  IVehicleSwitch* vehicles = IVehicleSwitch::slot.get(engine());
  return vehicles ? vehicles->CurrentVehicleSound() : nullptr;
}

void UIManager::setVehicleSound(bool on) {
  if (GameObject* sound = currentVehicleSound()) sound->setActive(on);
}

void UIManager::MissionComplete(int Coins) {
  PrefStore& prefs = engine().prefs();
  // The reward is added to the stored total, and the label below reads that total back: 100 stored
  // coins and a reward of 50 show 150.
  PrefKeys::setInt(prefs, PrefKeys::Coins, PrefKeys::getInt(prefs, PrefKeys::Coins) + Coins);
  if (MissionCompletePanel) MissionCompletePanel->setActive(true);
  if (MissionRewardTxt) MissionRewardTxt->text = std::to_string(PrefKeys::getInt(prefs, PrefKeys::Coins));
  setVehicleSound(false);
  Focus(true);
  engine().time().timeScale = 0;
}

void UIManager::MissionFailed() {
  if (MissionFailedPanel) MissionFailedPanel->setActive(true);
  setVehicleSound(false);
  Focus(true);
  engine().time().timeScale = 0;
}

// Pause and Resume keep IsPause up to date, so that the pause button toggles.
void UIManager::Pause() {
  // The panel is optional: without one, time still stops and IsPause is still set, so Resume works
  // the same way.
  if (pause) pause->setActive(true);
  setVehicleSound(false);
  engine().time().timeScale = 0;
  IsPause = true;
}

void UIManager::Resume() {
  if (pause) pause->setActive(false);
  engine().time().timeScale = 1;
  setVehicleSound(true);
  IsPause = false;
}

void UIManager::PauseMenu() {
  if (IsPause) Resume();
  else Pause();
}

void UIManager::ShowHint() {
  // While the hint is covered the panel stays closed, but the button is still disabled and the
  // timer still runs, so HideHint restores the button in either case.
  if (panel && !hintCovered_) panel->setActive(true);
  if (InsButtoin) InsButtoin->interactable = false;
  invoke("HideHint", 3.5f);
}

void UIManager::HideHint() {
  if (InsButtoin) InsButtoin->interactable = true;
  if (panel) panel->setActive(false);
}

void UIManager::CoverHint(bool covered) {
  hintCovered_ = covered;
  // Uncovering does not reopen the panel; the next ShowHint does.
  if (covered && panel) panel->setActive(false);
}

void UIManager::InstructionText(std::string Message) {
  if (textIns) textIns->text = std::move(Message);
  ShowHint();
}

void UIManager::Restart() { startTask(LoadingScene("GamePlay")); }

// The following level, up to the last of the activity manager's levels (five when there is
// none, levels 0 to 4); after the last one a random earlier level.
void UIManager::Next() {
  PrefStore& prefs = engine().prefs();
  const int level = PrefKeys::getInt(prefs, PrefKeys::Activity);
  int count = 5;
  if (ActivityManager* am = ActivityManager::Instance(engine()))
    if (am->Activity.size() >= 2) count = static_cast<int>(am->Activity.size());
  // With five levels, level 3 leads to 4, the last one; level 4 fails the test and draws from
  // range(0, 4), whose exclusive end keeps the last level from repeating.
  const int next = level <= count - 2 ? level + 1 : engine().random().range(0, count - 1);
  PrefKeys::setInt(prefs, PrefKeys::Activity, next);
  startTask(LoadingScene("GamePlay"));
}

void UIManager::MainMenu() { startTask(LoadingScene("Main Menu")); }

void UIManager::LoadScene(std::string str) { startTask(LoadingScene(std::move(str))); }

// The pause panel closes first, so that it is not left drawn over the completion panel.
void UIManager::SkipLevel() {
  if (pause) pause->setActive(false);
  // The flag is cleared directly instead of through Resume, so timeScale and the vehicle sound
  // stay as they were.
  IsPause = false;
  if (ActivityManager* am = ActivityManager::Instance(engine())) am->CurrentActivityComplete();
}

bool UIManager::panelShown() const {
  // activeInHierarchy is used so that a panel under a hidden parent does not count as shown.
  for (const Ref<GameObject>& p : {pause, MissionCompletePanel, MissionFailedPanel, GiveUpPanel})
    if (p && p->activeInHierarchy()) return true;
  return false;
}

void UIManager::GiveUp() {
  // With no panel to ask the question, giving up takes effect at once.
  if (!GiveUpPanel) {
    ConfirmGiveUp();
    return;
  }
  if (panelShown()) return;  // a result or the pause panel is up: nothing to give up from
  GiveUpPanel->setActive(true);
  setVehicleSound(false);
  // IsPause stays false here, so Back has to test this panel itself, and the pause button is held
  // off by panelShown.
  engine().time().timeScale = 0;
}

void UIManager::ConfirmGiveUp() {
  if (GiveUpPanel) GiveUpPanel->setActive(false);
  if (ActivityManager* am = ActivityManager::Instance(engine())) am->CurrentActivityFailed();
}

void UIManager::CancelGiveUp() {
  // Without an open question this must do nothing, or it would restart time that the pause menu or
  // a result had stopped.
  if (!GiveUpPanel || !GiveUpPanel->activeSelf()) return;
  GiveUpPanel->setActive(false);
  engine().time().timeScale = 1;
  setVehicleSound(true);
}

void UIManager::Back() {
  // The innermost step comes first: an open question is cancelled, then a pause is resumed, then a
  // result leaves for BackScene. Only with none of these does going back open the pause menu.
  if (GiveUpPanel && GiveUpPanel->activeInHierarchy()) {
    CancelGiveUp();
  } else if (IsPause) {
    Resume();
  } else if ((MissionCompletePanel && MissionCompletePanel->activeInHierarchy()) ||
             (MissionFailedPanel && MissionFailedPanel->activeInHierarchy())) {
    LoadScene(BackScene);
  } else {
    Pause();
  }
}

void UIManager::updateTouchControls() {
  const Input& in = engine().input();
  // The first touch is remembered, so the controls do not vanish when the finger lifts.
  if (in.touchCount() > 0) touchSeen_ = true;
  // On a device the controls show from the start, before any touch.
  const bool touch = touchSeen_ || engine().app().platform() == PlatformKind::Device;
  const bool panel = panelShown();
  for (const Ref<WidgetGroup>& g : TouchControls) {
    WidgetGroup* group = g.get();
    if (!group) continue;
    group->blocksTouches = touch;
    group->interactable = touch && !panel;
    // Without touch the group is invisible; under a panel it is dimmed to 0.3 and cannot be used,
    // though it still blocks touches.
    group->setAlpha(!touch ? 0.0f : panel ? 0.3f : 1.0f);
  }
  if (KeysHint) KeysHint->setActive(!touch && !panel);
}

void UIManager::Rate() { GameLinks::open(engine(), GameLinks::Link::StorePage); }

// The scene name is taken by value because the task outlives the call: a reference could dangle
// after the first co_await.
Task UIManager::LoadingScene(std::string scene) {
  // A load can start from a panel that stopped time, and the next scene must not begin frozen.
  engine().time().timeScale = 1;
  if (Loading) Loading->setActive(true);
  operation = engine().scenes().loadSceneAsync(scene, LoadMode::Single);
  while (!operation->isDone()) {
    // Progress is scaled so that 0.9 fills the bar: 0.45 shows as half, and anything above 0.9 is
    // clamped to 1.
    const float p = mathf::clamp(operation->progress() / 0.9f, 0.0f, 1.0f);
    if (LoadingSlider) LoadingSlider->setValue(p);
    if (LoadingText) LoadingText->text = loadingPercentText(p);
    // Yielding each frame lets the engine go on with the load and draw the bar; without it the
    // loop would hold up the frame.
    co_await nextFrame();
  }
}

}  // namespace vantrel
