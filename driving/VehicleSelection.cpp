/*
 * Runs the vehicle shop: browsing the list, buying, choosing a vehicle and the free-cash offer.
 * selectedVehicle is a zero-based index that LeftButton and RightButton move; each update derives
 * the arrows, the lock and the cash text from it and the stored preferences, so buy only has to
 * write the store. SelectBUtton relies on the isLocked of the latest update to either open a
 * dialog, with navigation off, or store the choice and load the level list. Releases on the
 * dialogs are handled in update, which turns navigation on again.
 */
#include "driving/VehicleSelection.h"

#include <cmath>

#include "core/PrefKeys.h"
#include "driving/DrivingUtil.h"
#include "driving/Timer.h"
#include "platform/content/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(VehicleSelection)

namespace {
// Takes the zero-based index, so 2 gives Vehicle3. Values outside 0 to 3 are clamped to the
// nearest key, 7 to Vehicle4, so the callers check the range first.
const PrefKey& ownershipKey(int index) {
  static constexpr const PrefKey* keys[] = {&PrefKeys::Vehicle1, &PrefKeys::Vehicle2, &PrefKeys::Vehicle3,
                                            &PrefKeys::Vehicle4};
  return *keys[index < 0 ? 0 : (index > 3 ? 3 : index)];
}
}  // namespace

void VehicleSelection::reflect(TypeBuilder<VehicleSelection>& t) {
  using V = VehicleSelection;
  t.field("HudCamera", &V::HudCamera);
  t.field("leftButton", &V::leftButton);
  t.field("rightButton", &V::rightButton);
  t.field("next", &V::next);
  t.field("back", &V::back);
  t.field("freeCashButton", &V::freeCashButton);
  t.field("freeCashDialog", &V::freeCashDialog);
  t.field("freeCashShowAddButton", &V::freeCashShowAddButton);
  t.field("freeCashTimerText", &V::freeCashTimerText);
  t.field("freeCashTimer", &V::freeCashTimer);
  t.field("freeCashTimerScript", &V::freeCashTimerScript);
  t.field("totalEarningText", &V::totalEarningText);
  t.field("lockedImage", &V::lockedImage);
  t.field("cashDialog", &V::cashDialog);
  t.field("cashDialogButton", &V::cashDialogButton);
  t.field("unlockDialog", &V::unlockDialog);
  t.field("unlockDialogYesButton", &V::unlockDialogYesButton);
  t.field("unlockDialogNoButton", &V::unlockDialogNoButton);
  t.privateField("isLocked", &V::isLocked);
  t.field("List", &V::List);
  t.field("Vehicle2Price", &V::Vehicle2Price);
  t.field("Vehicle3Price", &V::Vehicle3Price);
  t.field("Vehicle4Price", &V::Vehicle4Price);
  t.field("selectedVehicle", &V::selectedVehicle);
  t.op("LeftButton", &V::LeftButton);
  t.op("RightButton", &V::RightButton);
  t.op("SelectBUtton", &V::SelectBUtton);
  t.op("BackButton", &V::BackButton);
  t.op("refreshFreeCashButton", &V::refreshFreeCashButton);
}

// Zero-based like selectedVehicle: index 1 is vehicle 2. Vehicle 1 and unknown indexes cost 0.
int VehicleSelection::priceOf(int index) const {
  switch (index) {
    case 1: return Vehicle2Price;
    case 2: return Vehicle3Price;
    case 3: return Vehicle4Price;
    default: return 0;
  }
}

void VehicleSelection::start() {
  PrefStore& p = engine().prefs();
  freeCashTimerScript = freeCashTimer ? freeCashTimer->getComponent<Timer>() : nullptr;
  isLocked = false;
  if (totalEarningText) totalEarningText->text = " $ " + std::to_string(PrefKeys::getInt(p, PrefKeys::TotalEarning));
  // The countdown may not have read its stored value yet; the store holds the same number.
  const float left = freeCashTimerScript && freeCashTimerScript->started() ? freeCashTimerScript->remaningTime
                                                                            : PrefKeys::getFloat(p, PrefKeys::RemaningTime);
  driving::setLabel(freeCashTimerText.get(), std::string(" ").append(driving::numberText(left)).append(" Remaning To Watch Add"));
  // update locks a vehicle whose flag is 0, so the first one needs its flag stored before then.
  PrefKeys::setInt(p, PrefKeys::Vehicle1, 1);
}

void VehicleSelection::setNavigation(bool on) {
  for (Button* b : {next.get(), back.get(), leftButton.get(), rightButton.get()})
    if (b) b->setEnabled(on);
}

void VehicleSelection::update() {
  Engine& e = engine();
  PrefStore& p = e.prefs();
  if (GameObject* hit = driving::releasedOn(e, HudCamera.get()); hit && hit == freeCashButton.get())
    driving::moveAxis(freeCashDialog.get(), 'y', -1, 1, 0, EaseType::easeOutBack);

  if (GameObject* hit = driving::releasedOn(e, Camera::main(e))) {
    if (hit == cashDialogButton.get()) driving::moveAxis(cashDialog.get(), 'y', -8, 1, 0, EaseType::easeInBack);
    if (hit == unlockDialogYesButton.get()) {
      buy();
      driving::moveAxis(unlockDialog.get(), 'y', -8, 1, 0, EaseType::easeInBack);
    }
    if (hit == unlockDialogNoButton.get()) driving::moveAxis(unlockDialog.get(), 'y', -8, 1, 0, EaseType::easeInBack);
    if (hit == freeCashDialog.get()) driving::moveAxis(freeCashDialog.get(), 'y', -5, 1, 0, EaseType::easeInBack);
    if (hit == freeCashShowAddButton.get()) {
      driving::moveAxis(freeCashDialog.get(), 'y', -5, 1, 0, EaseType::easeInBack);
      // refreshFreeCashButton, at the end of this update, sees the cleared flag and dims the
      // button at once.
      if (freeCashTimerScript) freeCashTimerScript->triger = false;
    }
    setNavigation(true);
  }

  // Cast before subtracting: an empty list gives -1, where the unsigned size would wrap.
  const int last = static_cast<int>(List.size()) - 1;
  auto showButton = [](Button* b, bool on) {
    if (b) b->gameObject().setActive(on);
  };
  if (selectedVehicle != 0 && selectedVehicle != last) {
    showButton(leftButton.get(), true);
    showButton(rightButton.get(), true);
  }
  if (selectedVehicle == 0) {
    showButton(leftButton.get(), false);
    showButton(rightButton.get(), true);
  }
  if (selectedVehicle == last) {
    showButton(rightButton.get(), false);
    showButton(leftButton.get(), true);
  }

  driving::show(lockedImage.get(), false);
  isLocked = false;
  // Read after the dialog handling, so a vehicle bought in this update is unlocked in the same
  // one. The range check keeps an index past the fourth from being judged by the clamped key of
  // Vehicle4.
  if (selectedVehicle >= 0 && selectedVehicle <= 3 && PrefKeys::getInt(p, ownershipKey(selectedVehicle)) == 0) {
    driving::show(lockedImage.get(), true);
    isLocked = true;
  }
  if (totalEarningText) totalEarningText->text = " $ " + std::to_string(PrefKeys::getInt(p, PrefKeys::TotalEarning));
  refreshFreeCashButton();
}

void VehicleSelection::buy() {
  // Vehicle 1 (index 0) is not for sale, and indexes above 3 have no price or key of their own.
  if (selectedVehicle < 1 || selectedVehicle > 3) return;
  PrefStore& p = engine().prefs();
  const int cash = PrefKeys::getInt(p, PrefKeys::TotalEarning);
  const int price = priceOf(selectedVehicle);
  // A second press of buy while the dialog slides away finds the vehicle owned: the price
  // is paid once.
  if (cash < price || PrefKeys::getInt(p, ownershipKey(selectedVehicle)) != 0) return;
  // With 5000 in store and a price of 3000, 2000 is written back; a price equal to the cash leaves
  // 0 and still buys.
  PrefKeys::setInt(p, PrefKeys::TotalEarning, cash - price);
  PrefKeys::setInt(p, ownershipKey(selectedVehicle), 1);
}

void VehicleSelection::SelectBUtton() {
  Engine& e = engine();
  PrefStore& p = e.prefs();
  // A locked vehicle is not stored as the choice but opens a dialog: unlockDialog if the cash
  // covers the price, else cashDialog. Navigation stays off until update sees a release on an
  // object through the main camera, so the arrows do not move the selection meanwhile.
  if (isLocked) {
    const bool buyable = selectedVehicle >= 1 && selectedVehicle <= 3 &&
                         PrefKeys::getInt(p, PrefKeys::TotalEarning) >= priceOf(selectedVehicle) &&
                         PrefKeys::getInt(p, ownershipKey(selectedVehicle)) == 0;
    driving::moveAxis(buyable ? unlockDialog.get() : cashDialog.get(), 'y', -1, 1, 0, EaseType::easeOutBack);
    setNavigation(false);
    return;
  }
  // The store counts vehicles from 1: index 2 is written as 3, the numbering VehicleChoice reads.
  const int vehicle = selectedVehicle + 1;
  PrefKeys::setInt(p, PrefKeys::Vehicle, vehicle);
  // The level's HUD rewrites "Vehicle" when it starts; the choice itself is kept here for
  // every level that follows (VehicleChoice).
  PrefKeys::setInt(p, PrefKeys::SelectedVehicle, vehicle);
  e.log().log("Vehicle = " + std::to_string(vehicle));
  e.scenes().loadScene("Level Selection");
}

void VehicleSelection::BackButton() { engine().scenes().loadScene("Main Menu"); }

// Hides the whole list before showing one, so no earlier pick stays visible; an index outside the
// list leaves nothing shown.
void VehicleSelection::showSelected() {
  for (auto& v : List) driving::show(v.get(), false);
  if (selectedVehicle >= 0 && selectedVehicle < static_cast<int>(List.size()))
    driving::show(List[static_cast<size_t>(selectedVehicle)].get(), true);
}

void VehicleSelection::LeftButton() {
  if (selectedVehicle > 0) selectedVehicle -= 1;
  showSelected();
}

void VehicleSelection::RightButton() {
  if (selectedVehicle + 1 < static_cast<int>(List.size())) selectedVehicle += 1;
  showSelected();
}

void VehicleSelection::refreshFreeCashButton() {
  if (!freeCashTimerScript) return;
  Collider* collider = freeCashButton ? freeCashButton->getComponent<Collider>() : nullptr;
  SpriteRenderer* sprite = freeCashButton ? freeCashButton->getComponent<SpriteRenderer>() : nullptr;
  // While the offer is up the button is bright and enabled and the countdown text is blanked; the
  // return keeps the waiting look below from overwriting this.
  if (freeCashTimerScript->triger) {
    if (collider) collider->setEnabled(true);
    if (sprite) sprite->color = Color{1, 1, 1, 1};
    driving::setLabel(freeCashTimerText.get(), " ");
    return;
  }
  if (collider) collider->setEnabled(false);
  if (sprite) sprite->color = Color{1, 1, 1, 0.3f};
  const float left = freeCashTimerScript->remaningTime;
  // The clamp comes before the cast because converting a float outside int's range is undefined;
  // NaN and infinity count as 0.
  const int s = std::isfinite(left) ? static_cast<int>(std::clamp(left, -1e9f, 1e9f)) : 0;
  // Whole minutes by integer division: 59 shows as seconds, 60 as 1 minute and 125 as 2 minutes.
  if (s >= -59 && s <= 59) driving::setLabel(freeCashTimerText.get(), "Remaning " + std::to_string(s) + " Sec");
  else driving::setLabel(freeCashTimerText.get(), " " + std::to_string(s / 60) + " Min Remaning");
}

}  // namespace vantrel
