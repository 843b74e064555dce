#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/IUpdateOptimizer.h"
#include "platform/runtime/SingletonSlot.h"
#include "platform/scene/Task.h"
#include "platform/scene/Component.h"

namespace vantrel {

class AsyncLoad;
class Button;
class GameManager;
class Slider;
class TextLabel;
class WidgetGroup;

// The gameplay scene's screen overlay: fades the controls and HUD while something else has
// the player's attention, shows the mission result panels and freezes the game behind them,
// pauses and resumes, shows hints, and changes scenes behind a loading view.
class UIManager : public Behaviour, public IUpdateOptimizer {
  VANTREL_TYPE(UIManager, Behaviour)
 public:
  static inline SingletonSlot<UIManager> _Instance;
  // The stored manager, or the first active one in the loaded scenes (then stored).
  static UIManager* Instance() { return _Instance.find(); }
  static UIManager* Instance(Engine& engine) { return _Instance.find(engine); }

  bool InitFromGameManager = true;
  Ref<Button> ActionButton;
  Ref<WidgetGroup> ControlsGroup;
  Ref<WidgetGroup> HUDIndicatorGroup;
  Ref<TextLabel> MissionRewardTxt;
  Ref<GameObject> MissionCompletePanel;
  Ref<GameObject> MissionFailedPanel;
  Ref<GameObject> Loading;
  Ref<Slider> LoadingSlider;
  Ref<TextLabel> LoadingText;
  Ref<GameObject> panel;
  Ref<Button> InsButtoin;
  Ref<TextLabel> textIns;
  Ref<GameObject> TimePanel;
  Ref<TextLabel> textTime;
  Ref<GameObject> pause;
  bool IsPause = false;
  // The on-screen stick and touch buttons: shown only on a touch device (or with touch
  // emulation) or once a touch has arrived, and dimmed and inert while a panel is up.
  std::vector<Ref<WidgetGroup>> TouchControls;
  // The keyboard's hint line ("Shift: run ..."), shown while the touch controls are not.
  Ref<GameObject> KeysHint;
  // The "give up?" question; without it GiveUp fails the mission at once.
  Ref<GameObject> GiveUpPanel;
  // Where Escape on a result panel goes back to.
  std::string BackScene = "Level Selection";

  void awake() override;
  void start() override;
  void onEnable() override { AddUpdate(); }
  void onDisable() override { RemoveUpdate(); }

  void AddUpdate() override;
  void RemoveUpdate() override;
  void TickUpdate() override;

  void Init();
  void Focus(bool focus);
  void MissionComplete(int Coins);
  void MissionFailed();
  void PauseMenu();
  void Pause();
  void Resume();
  void ShowHint();
  void HideHint();
  // While covered (a dialogue box is up at the bottom of the screen) the hint line stays
  // hidden: an instruction given meanwhile changes its text but does not show it.
  void CoverHint(bool covered);
  void InstructionText(std::string Message);
  void Restart();
  void Next();
  void MainMenu();
  void LoadScene(std::string str);
  void SkipLevel();
  // Asks whether to give the mission up; ConfirmGiveUp fails it, CancelGiveUp plays on.
  void GiveUp();
  void ConfirmGiveUp();
  void CancelGiveUp();
  // Escape: one step back (close the question, leave the pause, leave a result panel for
  // BackScene, or else pause).
  void Back();
  void Rate();

  bool focused() const { return isFocus; }
  const std::shared_ptr<AsyncLoad>& loadOperation() const { return operation; }

 private:
  Task LoadingScene(std::string scene);
  // The sound root of the vehicle switch manager's current vehicle, if there is one.
  GameObject* currentVehicleSound() const;
  void setVehicleSound(bool on);
  // Whether a pause, result or question panel is up.
  bool panelShown() const;
  // Shows, dims or hides the touch controls and the keyboard hint.
  void updateTouchControls();

  std::shared_ptr<AsyncLoad> operation;
  Ref<GameManager> gameManager;
  bool isFocus = false;
  bool touchSeen_ = false;  // a touch has arrived since the scene started
  bool hintCovered_ = false;
};

}  // namespace vantrel
