/*
 * Moves the player between walking and driving by switching whole objects on and off: machines,
 * camera rigs, control sets, props and the player's body. OnCar, OnPlayer and PlayerAndCAr are the
 * full hand-overs, built on AllCarsOn, AllCarsOff and showMachineControls; the other operations
 * change one part each. The state lives in the active flags of the scene objects, in each
 * controller's canControl and in CurrentCar. Because a hand-over can stop halfway at an empty
 * reference, the order of its steps decides what has already changed by then.
 */
#include "machines/SwitchManager.h"

#include "cinematics/objects/Align.h"
#include "cinematics/cameras/CameraManager.h"
#include "platform/cameras/OrbitCamera.h"
#include "platform/hud/HudNavigationSystem.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/vehicles/VehicleController.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(SwitchManager)

void SwitchManager::reflect(TypeBuilder<SwitchManager>& t) {
  t.readOnly<SwitchManager*>("instance", [](const SwitchManager& self) { return instance.get(self.engine()); });
  t.field("Car", &SwitchManager::Car);
  t.field("Obj", &SwitchManager::Obj);
  t.field("CarCamera", &SwitchManager::CarCamera);
  t.field("PlayerCam", &SwitchManager::PlayerCam);
  t.field("player", &SwitchManager::player);
  t.field("PlayerControls", &SwitchManager::PlayerControls);
  t.field("CarControls", &SwitchManager::CarControls);
  t.field("PlayerPos", &SwitchManager::PlayerPos);
  t.field("Barrels", &SwitchManager::Barrels);
  t.field("DummyinCar", &SwitchManager::DummyinCar);
  t.field("Phone", &SwitchManager::Phone);
  t.field("CurrentCar", &SwitchManager::CurrentCar);
  t.field("MachineControls", &SwitchManager::MachineControls);
  t.op("OnCar", &SwitchManager::OnCar);
  t.op("OnPlayer", &SwitchManager::OnPlayer);
  t.op("PlayerAndCAr", &SwitchManager::PlayerAndCAr);
  t.op("AllCarsOn", &SwitchManager::AllCarsOn);
  t.op("AllCarsOff", &SwitchManager::AllCarsOff);
  t.op("CameraOff", &SwitchManager::CameraOff);
  t.op("CameraOn", &SwitchManager::CameraOn);
  t.op("TimeLineCamOn", &SwitchManager::TimeLineCamOn);
  t.op("TimeLineCamOff", &SwitchManager::TimeLineCamOff);
  t.op("POsCOn", &SwitchManager::POsCOn);
  t.op("PositionPlayer", &SwitchManager::PositionPlayer);
  t.op("PlayerWithCarPos", &SwitchManager::PlayerWithCarPos);
  t.op("BarrelOn", &SwitchManager::BarrelOn);
  t.op("BarrelOff", &SwitchManager::BarrelOff);
  t.op("DummyInCar", &SwitchManager::DummyInCar);
  t.op("DummyInCarOff", &SwitchManager::DummyInCarOff);
  t.op("PhoneINHand", &SwitchManager::PhoneINHand);
  t.op("PhoneNotInHand", &SwitchManager::PhoneNotInHand);
}

namespace {

// The rendering camera on a rig or one of its children, active or not.
Camera* renderingCamera(GameObject* rig) { return rig ? rig->getComponentInChildren<Camera>(true) : nullptr; }

// Looks on the object itself, not its children, so the VehicleController must sit on the very
// object listed in Car.
VehicleController* controllerOf(GameObject* car) { return car ? car->getComponent<VehicleController>() : nullptr; }

}  // namespace

// Machines start hidden whatever the scene saved, until an operation such as OnCar shows one.
void SwitchManager::awake() {
  instance.claim(this);
  AllCarsOff();
}

// CurrentCar is set by OnCar and not cleared by OnPlayer or AllCarsOff, so after the player gets
// out this still gives the sound of the machine last entered.
GameObject* SwitchManager::CurrentVehicleSound() const { return CurrentCar ? CurrentCar->AudioParent.get() : nullptr; }

GameObject* SwitchManager::car(int i) const { return validCar(i) ? Car[static_cast<size_t>(i)].get() : nullptr; }

// Each hand-over below runs its steps in order and stops at the first one whose object is
// missing; the steps before it stay done. Re-pointing the HUD markers needs the rig and the
// object being handed to even when the scene has no marker system, so a hand-over to a
// missing machine or camera rig changes nothing rather than leaving the player without a
// body or a camera.
void SwitchManager::OnCar(int inde) {
  if (!validCar(inde)) return;
  HudNavigationSystem* hud = HudNavigationSystem::Instance(engine());
  if (!CarCamera) return;
  if (hud) hud->PlayerCamera = renderingCamera(CarCamera.get());
  GameObject* target = car(inde);
  if (!target) return;
  if (hud) hud->PlayerController = &target->transform();
  // Hides every machine before showing this one, so two machines are not left visible when the
  // player goes straight from one to another. It also sets canControl, ahead of the engine start
  // below.
  AllCarsOn(inde);
  showMachineControls(inde);
  if (!PlayerCam) return;
  PlayerCam->setActive(false);
  if (!player) return;
  player->setActive(false);
  if (!CarControls) return;
  CarControls->setActive(true);
  if (!PlayerControls) return;
  PlayerControls->setActive(false);
  VehicleController* controller = controllerOf(target);
  if (!controller) return;
  CurrentCar = controller;
  controller->StartEngine();
  controller->canControl = true;
  CarCamera->setActive(true);
}

// The machine stays visible where it was left; it merely stops answering the controls. Its engine
// is not stopped here either.
void SwitchManager::OnPlayer(int i) {
  if (!validCar(i)) return;
  // Runs ahead of the reference checks, so the work controls hide even when the rest of the
  // hand-over stops early.
  showMachineControls(-1);
  HudNavigationSystem* hud = HudNavigationSystem::Instance(engine());
  if (!PlayerCam || !player) return;
  if (hud) {
    hud->PlayerCamera = renderingCamera(PlayerCam.get());
    hud->PlayerController = &player->transform();
  }
  // The machine must have a controller that can be released before the player's body appears;
  // otherwise the player would walk while the machine still took input.
  VehicleController* controller = controllerOf(car(i));
  if (!controller) return;
  controller->canControl = false;
  player->setActive(true);
  PlayerCam->setActive(true);
  if (!CarCamera) return;
  CarCamera->setActive(false);
  if (!CarControls) return;
  CarControls->setActive(false);
  if (PlayerControls) PlayerControls->setActive(true);
}

// Differs from OnPlayer in that it also shows the machine, so it works after AllCarsOff, and in
// that it leaves the HUD markers pointing where they were.
void SwitchManager::PlayerAndCAr(int i) {
  if (!validCar(i)) return;
  showMachineControls(-1);
  if (!player) return;
  player->setActive(true);
  if (!PlayerCam) return;
  PlayerCam->setActive(true);
  VehicleController* controller = controllerOf(car(i));
  if (!controller) return;
  controller->canControl = false;
  // A controller was found on car(i) just above, so the slot is known to be filled.
  car(i)->setActive(true);
  if (!CarCamera) return;
  CarCamera->setActive(false);
  if (!PlayerControls) return;
  PlayerControls->setActive(true);
  if (CarControls) CarControls->setActive(false);
}

// Shows one machine, not all. A bad index returns before anything is hidden, while a valid index
// with an empty slot leaves every machine hidden.
void SwitchManager::AllCarsOn(int index) {
  if (!validCar(index)) return;
  AllCarsOff();
  GameObject* c = car(index);
  if (!c) return;
  c->setActive(true);
  if (VehicleController* controller = controllerOf(c)) controller->canControl = true;
}

void SwitchManager::showMachineControls(int i) {
  // The index -1 equals no j, so every entry is hidden. The list may be shorter than Car: with two
  // entries and i = 3, both hide and nothing shows.
  for (int j = 0; j < static_cast<int>(MachineControls.size()); ++j)
    if (GameObject* c = MachineControls[j].get()) c->setActive(j == i);
}

void SwitchManager::AllCarsOff() {
  for (auto& c : Car)
    if (c) c->setActive(false);
}

// Leaves the car view for the main camera and hides machine `a`. Each step needs the one before:
// without a main camera the machine stays visible, though the car rig is already off.
void SwitchManager::CameraOff(int a) {
  if (!validCar(a)) return;
  if (!CarCamera) return;
  CarCamera->setActive(false);
  CameraManager* cm = CameraManager::Instance(engine());
  if (!cm || !cm->MainCamera) return;
  cm->MainCamera->gameObject().setActive(true);
  if (!car(a)) return;
  car(a)->setActive(false);
  // Enables the camera component without activating the rig that holds it; OnPlayer and
  // PlayerAndCAr are what activate the rig.
  if (Camera* cam = renderingCamera(PlayerCam.get())) cam->setEnabled(true);
}

// The index is ignored because the machines share one camera rig.
void SwitchManager::CameraOn(int) {
  if (CarCamera) CarCamera->setActive(true);
}

// Switches off the camera component and leaves the rig active, unlike CameraOff, so TimeLineCamOff
// is the matching call and CameraOn does not undo this. TimeLineCamOff does not show the machine
// again.
void SwitchManager::TimeLineCamOn(int i) {
  if (!validCar(i)) return;
  Camera* cam = renderingCamera(CarCamera.get());
  if (!cam) return;
  cam->setEnabled(false);
  if (car(i)) car(i)->setActive(false);
}

void SwitchManager::TimeLineCamOff() {
  if (Camera* cam = renderingCamera(CarCamera.get())) cam->setEnabled(true);
}

void SwitchManager::POsCOn(Transform* t) {
  for (auto& c : Car) {
    Align* align = c ? c->getComponent<Align>() : nullptr;
    // Ends the whole loop, not just this entry: with machines A, an empty slot and B, A is aligned
    // and B is not moved.
    if (!align) return;
    align->AlignTransform(t);
  }
}

void SwitchManager::PositionPlayer(Transform* t) {
  if (Align* align = player ? player->getComponent<Align>() : nullptr) align->AlignTransform(t);
}

// Writes the transform directly, so unlike PositionPlayer it needs no Align on the player.
void SwitchManager::PlayerWithCarPos() {
  if (!player || !PlayerPos) return;
  player->transform().setPosition(PlayerPos->transform().position());
  player->transform().setRotation(PlayerPos->transform().rotation());
}

void SwitchManager::BarrelOn() {
  if (Barrels) Barrels->setActive(true);
}

void SwitchManager::BarrelOff() {
  if (Barrels) Barrels->setActive(false);
}

// The index counts in DummyinCar, not in Car, so validCar does not apply and the range is tested
// here.
void SwitchManager::DummyInCar(int Dummy) {
  if (Dummy >= 0 && Dummy < static_cast<int>(DummyinCar.size()) && DummyinCar[static_cast<size_t>(Dummy)])
    DummyinCar[static_cast<size_t>(Dummy)]->setActive(true);
}

void SwitchManager::DummyInCarOff(int Dummy) {
  if (Dummy >= 0 && Dummy < static_cast<int>(DummyinCar.size()) && DummyinCar[static_cast<size_t>(Dummy)])
    DummyinCar[static_cast<size_t>(Dummy)]->setActive(false);
}

void SwitchManager::PhoneINHand() {
  if (Phone) Phone->setActive(true);
}

void SwitchManager::PhoneNotInHand() {
  if (Phone) Phone->setActive(false);
}

}  // namespace vantrel
