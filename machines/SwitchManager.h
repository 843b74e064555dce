#pragma once
#include <vector>

#include "core/IVehicleSwitch.h"
#include "platform/runtime/SingletonSlot.h"
#include "platform/scene/Component.h"

namespace vantrel {

class VehicleController;

// Hands the player between walking and the mission machines: which machine is shown and
// answers the controls, which camera rig renders, which on-screen control set shows, where
// the player stands and which props are visible. It acts only when scene events call it.
// A machine is addressed by its index in `Car`.
class SwitchManager : public Behaviour, public IVehicleSwitch {
  VANTREL_TYPE(SwitchManager, Behaviour)
 public:
  // The first SwitchManager created (empty once it has gone with its scene).
  static inline SingletonSlot<SwitchManager> instance{IVehicleSwitch::slot.key()};

  std::vector<Ref<GameObject>> Car;
  Ref<GameObject> Obj;
  Ref<GameObject> CarCamera;
  Ref<GameObject> PlayerCam;
  Ref<GameObject> player;
  Ref<GameObject> PlayerControls;
  Ref<GameObject> CarControls;
  Ref<GameObject> PlayerPos;
  Ref<GameObject> Barrels;
  std::vector<Ref<GameObject>> DummyinCar;
  Ref<GameObject> Phone;
  Ref<VehicleController> CurrentCar;
  // The work controls of each machine, by its index in `Car` (the excavator's arm
  // controls): those of the machine the player gets into show, the others hide; all hide
  // when the player is back on foot. Empty entries are skipped.
  std::vector<Ref<GameObject>> MachineControls;

  void awake() override;
  GameObject* CurrentVehicleSound() const override;

  void OnCar(int inde);
  void OnPlayer(int i);
  void PlayerAndCAr(int i);
  void AllCarsOn(int index);
  void AllCarsOff();
  void CameraOff(int a);
  void CameraOn(int a);
  void TimeLineCamOn(int i);
  void TimeLineCamOff();
  void POsCOn(Transform* t);
  void PositionPlayer(Transform* t);
  void PlayerWithCarPos();
  void BarrelOn();
  void BarrelOff();
  void DummyInCar(int Dummy);
  void DummyInCarOff(int Dummy);
  void PhoneINHand();
  void PhoneNotInHand();

 private:
  // Machine `i`, or null when `i` is outside `Car`.
  GameObject* car(int i) const;
  // Shows machine `i`'s work controls and hides the others (-1 hides all).
  void showMachineControls(int i);
  bool validCar(int i) const { return i >= 0 && i < static_cast<int>(Car.size()); }
};

}  // namespace vantrel
