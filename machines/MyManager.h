#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace vantrel {

// Entry points for scene events: each operation takes at most one plain argument and
// forwards to the scene's SwitchManager or to the gameplay UI manager. It holds no state;
// without a SwitchManager (or UI manager) an operation does nothing.
class MyManager : public Behaviour {
  VANTREL_TYPE(MyManager, Behaviour)
 public:
  void Instruction(std::string Tasks);
  void FocuCameraON();
  void FocusCamOFF();
  void Change(int i);
  void Pos(Transform* t);
  void DirtON();
  void DirtOff();
  void OFFCars();
  void PlayerOn(int i);
  void PlayerPos(Transform* t);
  void PlayerAndCar(int i);
  void ONBarrels();
  void OffBarrels();
  void DummyInCarActive(int q);
  void DummyInCarDEkActive(int q);
  void PhoneOn();
  void PhoneOff();
  // Asks whether to give the mission up (the gameplay UI manager's question).
  void GiveUp();
};

}  // namespace vantrel
