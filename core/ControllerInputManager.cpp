/*
 * Collects stick and button input on each tick and passes a scaled move to the character motor.
 * Start resolves the camera and motor that later ticks use, while enabling and disabling join and
 * leave the tick list. A jump press lasts for one hand-over to the motor; the run flag toggles and
 * persists between ticks.
 */
#include "core/ControllerInputManager.h"

#include "core/GameManager.h"
#include "core/ICharacterMotor.h"
#include "core/ICameraView.h"
#include "core/ManagerHelper.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(ControllerInputManager)

void ControllerInputManager::reflect(TypeBuilder<ControllerInputManager>& t) {
  t.field("CanControl", &ControllerInputManager::CanControl);
  t.privateField("m_Character", &ControllerInputManager::m_Character);
  t.field("m_Cam", &ControllerInputManager::m_Cam);
  t.privateField("m_CamForward", &ControllerInputManager::m_CamForward);
  t.privateField("m_Move", &ControllerInputManager::m_Move);
  t.privateField("m_Jump", &ControllerInputManager::m_Jump);
  t.privateField("m_Run", &ControllerInputManager::m_Run);
  t.op("AddUpdate", &ControllerInputManager::AddUpdate);
  t.op("RemoveUpdate", &ControllerInputManager::RemoveUpdate);
  t.op("TickUpdate", &ControllerInputManager::TickUpdate);
}

void ControllerInputManager::start() {
  // The camera manager's view gives the move direction; without one the scene's value stays.
  if (ICameraView* view = ICameraView::slot.find(engine()))
    if (Transform* t = view->ViewTransform()) m_Cam = t;
  // Cleared first, so the motor comes only from this object; the first component implementing the
  // interface wins.
  m_Character = nullptr;
  for (auto& c : gameObject().components())
    if (dynamic_cast<ICharacterMotor*>(c.get())) {
      m_Character = c.get();
      break;
    }
}

ICharacterMotor* ControllerInputManager::motor() const { return dynamic_cast<ICharacterMotor*>(m_Character.get()); }

void ControllerInputManager::AddUpdate() { manager::joinTicks(*this, &ControllerInputManager::TickUpdate); }

void ControllerInputManager::RemoveUpdate() { manager::leaveTicks(*this, &ControllerInputManager::TickUpdate); }

void ControllerInputManager::TickUpdate() {
  ICharacterMotor* character = motor();
  if (!CanControl) {
    // The motor still gets its call each tick, with no movement and no jump, and input is not
    // read.
    if (character) character->Move(Vector3::zero(), false);
    return;
  }
  const Input& in = engine().input();
  float h = in.rigAxis("Horizontal");
  float v = in.rigAxis("Vertical");
  if (!m_Jump) m_Jump = in.rigButtonDown("Jump");
  if (m_Cam) {
    Vector3 f = m_Cam->forward();
    // Dropping the vertical part before normalising keeps a tilted camera from shortening the
    // forward move: (0, -0.6, 0.8) becomes (0, 0, 1).
    m_CamForward = Vector3(f.x, 0, f.z).normalized();
    m_Move = m_CamForward * v + m_Cam->right() * h;
  } else {
    m_Move = Vector3::forward() * v + Vector3::right() * h;
  }
  if (in.rigButtonDown("Run")) m_Run = !m_Run;
  // Stick forward at 1 gives a move of 0.5, or 1 with run on.
  m_Move = m_Move * (m_Run ? 1.0f : 0.5f);
  if (character) character->Move(m_Move, m_Jump);
  m_Jump = false;
}

}  // namespace vantrel
