/*
 * Feeds the player's orbit camera from the input rig on each tick and gives other code one place
 * to change the brain's blend, update method, heading and shake. Init gathers what the ticks need:
 * the game manager, the camera beside the brain and the player's input relay. The relay's
 * CanControl flag, which CameraFocus also writes, decides whether a tick passes input on or zeroes
 * it.
 */
#include "cinematics/cameras/CameraManager.h"

#include "core/ControllerInputManager.h"
#include "core/GameManager.h"
#include "core/ManagerHelper.h"
#include "platform/cameras/ImpulseSource.h"
#include "platform/cameras/OrbitCamera.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Guard.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(CameraManager)

void CameraManager::reflect(TypeBuilder<CameraManager>& t) {
  t.readOnly<CameraManager*>("_Instance", [](const CameraManager& self) { return _Instance.get(self.engine()); });
  t.field("InitFromGameManager", &CameraManager::InitFromGameManager);
  t.field("CameraBrain", &CameraManager::CameraBrain);
  t.field("MainCamera", &CameraManager::MainCamera);
  t.field("DefaultCameraShaker", &CameraManager::DefaultCameraShaker);
  t.privateField("camera", &CameraManager::camera);
  t.privateField("gameManager", &CameraManager::gameManager);
  t.privateField("Controller", &CameraManager::Controller);
  t.op("AddUpdate", &CameraManager::AddUpdate);
  t.op("RemoveUpdate", &CameraManager::RemoveUpdate);
  t.op("TickUpdate", &CameraManager::TickUpdate);
  t.op("Init", &CameraManager::Init);
  t.op("ChangeCameraUpdateMode", &CameraManager::ChangeCameraUpdateMode);
  t.op("CameraRotateTo", &CameraManager::CameraRotateTo);
  t.op("Shake", &CameraManager::Shake);
}

void CameraManager::awake() { manager::awake(*this, _Instance, InitFromGameManager, &CameraManager::Init); }

void CameraManager::start() { manager::start(*this, InitFromGameManager, &CameraManager::Init); }

void CameraManager::AddUpdate() { manager::joinTicks(*this, &CameraManager::TickUpdate); }

void CameraManager::RemoveUpdate() { manager::leaveTicks(*this, &CameraManager::TickUpdate); }

// Can be run again, for instance after the player changes: the game manager, camera and relay are
// all looked up afresh.
void CameraManager::Init() {
  gameManager = GameManager::Instance(engine());
  camera = CameraBrain ? CameraBrain->getComponent<Camera>() : nullptr;
  // The orbit camera takes its input only from TickUpdate, never from the rig directly.
  if (MainCamera) {
    MainCamera->xAxis.inputAxisName.clear();
    MainCamera->yAxis.inputAxisName.clear();
  }
  // Cleared first, so a failed search leaves null and not the relay of an earlier player.
  Controller = nullptr;
  GameObject* player = nullptr;
  if (gameManager && gameManager->Player) player = &gameManager->Player->gameObject();
  // The tag search is only a fallback for when the game manager is absent or has no player.
  if (!player) player = engine().findWithTag("Player");
  // The relay is asked for on the player's own object, the one holding the Player component or the
  // tag.
  if (player) Controller = player->getComponent<ControllerInputManager>();
}

// Null when no brain is assigned, so callers have to check.
Transform* CameraManager::ViewTransform() const { return CameraBrain ? &CameraBrain->transform() : nullptr; }

void CameraManager::TickUpdate() {
  // If either reference is missing the tick ends here, and both axes keep the input they had.
  if (!needs(*this, MainCamera, "TickUpdate", "MainCamera") || !needs(*this, Controller, "TickUpdate", "Controller"))
    return;
  if (Controller->CanControl) {
    const Input& in = engine().input();
    MainCamera->yAxis.inputValue = in.rigAxis("Mouse Y");
    MainCamera->xAxis.inputValue = in.rigAxis("Mouse X");
  } else {
    // Zero has to be written: the axes hold their last input, so merely skipping the update would
    // leave the camera turning after control is taken away.
    MainCamera->yAxis.inputValue = 0;
    MainCamera->xAxis.inputValue = 0;
  }
}

// CameraFocus writes the same default blend directly on the brain, so whichever ran last decides.
void CameraManager::BlendModeChange(BlendDefinition Blend) {
  if (needs(*this, CameraBrain, "BlendModeChange", "CameraBrain")) CameraBrain->defaultBlend = Blend;
}

// The type is qualified with the namespace because the member CameraBrain hides the class name
// inside this class.
void CameraManager::ChangeCameraUpdateMode(vantrel::CameraBrain::UpdateMethod m_UpdateMethod) {
  if (needs(*this, CameraBrain, "ChangeCameraUpdateMode", "CameraBrain")) CameraBrain->updateMethod = m_UpdateMethod;
}

// Sets the axis position itself, whereas TickUpdate writes only its input; the player can turn on
// from the new heading.
void CameraManager::CameraRotateTo(float X) {
  if (needs(*this, MainCamera, "CameraRotateTo", "MainCamera")) MainCamera->xAxis.value = X;
}

void CameraManager::Shake() {
  // The impulse is one unit straight down.
  if (needs(*this, DefaultCameraShaker, "Shake", "DefaultCameraShaker"))
    DefaultCameraShaker->GenerateImpulse(Vector3(0, -1, 0));
}

}  // namespace vantrel
