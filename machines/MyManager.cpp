/*
 * Forwards scene events to the two objects that do the work: Instruction goes to the gameplay UI
 * manager, and the other operations go to the scene's SwitchManager. The target is looked up
 * afresh on each call and nothing is kept between calls. Indices and transforms pass through
 * unchecked here, so range checks are left to the receiving method.
 */
#include "machines/MyManager.h"

#include "core/UIManager.h"
#include "machines/SwitchManager.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(MyManager)

void MyManager::reflect(TypeBuilder<MyManager>& t) {
  t.op("Instruction", &MyManager::Instruction);
  t.op("FocuCameraON", &MyManager::FocuCameraON);
  t.op("FocusCamOFF", &MyManager::FocusCamOFF);
  t.op("Change", &MyManager::Change);
  t.op("Pos", &MyManager::Pos);
  t.op("DirtON", &MyManager::DirtON);
  t.op("DirtOff", &MyManager::DirtOff);
  t.op("OFFCars", &MyManager::OFFCars);
  t.op("PlayerOn", &MyManager::PlayerOn);
  t.op("PlayerPos", &MyManager::PlayerPos);
  t.op("PlayerAndCar", &MyManager::PlayerAndCar);
  t.op("ONBarrels", &MyManager::ONBarrels);
  t.op("OffBarrels", &MyManager::OffBarrels);
  t.op("DummyInCarActive", &MyManager::DummyInCarActive);
  t.op("DummyInCarDEkActive", &MyManager::DummyInCarDEkActive);
  t.op("PhoneOn", &MyManager::PhoneOn);
  t.op("PhoneOff", &MyManager::PhoneOff);
}

namespace {
// Not cached: the slot empties when the SwitchManager goes with its scene, and each caller tests
// the result for null.
SwitchManager* switcher() { return SwitchManager::instance.get(); }
}  // namespace

void MyManager::Instruction(std::string Tasks) {
  if (UIManager* ui = UIManager::Instance(engine())) ui->InstructionText(std::move(Tasks));
}

// The names cross over: turning the focus camera on means taking the car camera rig away.
// CameraOff(0) also hides machine 0 and switches the main camera's object on.
void MyManager::FocuCameraON() {
  if (SwitchManager* s = switcher()) s->CameraOff(0);
}

// Brings back the car camera rig and nothing else that FocuCameraON changed: machine 0 stays
// hidden and the main camera stays on until other calls change them.
void MyManager::FocusCamOFF() {
  if (SwitchManager* s = switcher()) s->CameraOn(0);
}

void MyManager::Change(int i) {
  if (SwitchManager* s = switcher()) s->OnCar(i);
}

void MyManager::Pos(Transform* t) {
  if (SwitchManager* s = switcher()) s->POsCOn(t);
}

// Acts on SwitchManager's Obj directly, as there is no method for it there, so the empty reference
// has to be tested here.
void MyManager::DirtON() {
  if (SwitchManager* s = switcher())
    if (s->Obj) s->Obj->setActive(true);
}

void MyManager::DirtOff() {
  if (SwitchManager* s = switcher())
    if (s->Obj) s->Obj->setActive(false);
}

void MyManager::OFFCars() {
  if (SwitchManager* s = switcher()) s->AllCarsOff();
}

void MyManager::PlayerOn(int i) {
  if (SwitchManager* s = switcher()) s->OnPlayer(i);
}

void MyManager::PlayerPos(Transform* t) {
  if (SwitchManager* s = switcher()) s->PositionPlayer(t);
}

void MyManager::PlayerAndCar(int i) {
  if (SwitchManager* s = switcher()) s->PlayerAndCAr(i);
}

void MyManager::ONBarrels() {
  if (SwitchManager* s = switcher()) s->BarrelOn();
}

void MyManager::OffBarrels() {
  if (SwitchManager* s = switcher()) s->BarrelOff();
}

void MyManager::DummyInCarActive(int q) {
  if (SwitchManager* s = switcher()) s->DummyInCar(q);
}

void MyManager::DummyInCarDEkActive(int q) {
  if (SwitchManager* s = switcher()) s->DummyInCarOff(q);
}

void MyManager::PhoneOn() {
  if (SwitchManager* s = switcher()) s->PhoneINHand();
}

void MyManager::PhoneOff() {
  if (SwitchManager* s = switcher()) s->PhoneNotInHand();
}

}  // namespace vantrel
