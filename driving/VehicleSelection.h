#pragma once
#include <vector>

#include "platform/scene/Component.h"

namespace vantrel {

class Button;
class Camera;
class TextLabel;
class Timer;

// The vehicle shop: browse four vehicles, buy one with the cash earned in levels, pick
// it, and the free-cash countdown.
class VehicleSelection : public Behaviour {
  VANTREL_TYPE(VehicleSelection, Behaviour)
 public:
  Ref<Camera> HudCamera;
  Ref<Button> leftButton, rightButton, next, back;
  Ref<GameObject> freeCashButton;
  Ref<GameObject> freeCashDialog;
  Ref<GameObject> freeCashShowAddButton;
  Ref<GameObject> freeCashTimerText;
  Ref<GameObject> freeCashTimer;
  Ref<Timer> freeCashTimerScript;
  Ref<TextLabel> totalEarningText;
  Ref<GameObject> lockedImage;
  Ref<GameObject> cashDialog, cashDialogButton;
  Ref<GameObject> unlockDialog, unlockDialogYesButton, unlockDialogNoButton;
  std::vector<Ref<GameObject>> List;
  int Vehicle2Price = 0, Vehicle3Price = 0, Vehicle4Price = 0;
  int selectedVehicle = 0;

  void start() override;
  void update() override;

  void LeftButton();
  void RightButton();
  void SelectBUtton();
  void BackButton();
  // The free-cash button's state and countdown text (nothing calls it by itself).
  void refreshFreeCashButton();

 private:
  friend struct VehicleSelectionAccess;
  int priceOf(int index) const;  // 0 for vehicle 1 or an index outside 1..3
  void buy();
  void setNavigation(bool on);
  void showSelected();
  bool isLocked = false;
};

}  // namespace vantrel
