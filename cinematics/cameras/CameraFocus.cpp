/*
 * Runs a camera shot as tasks that share the virtual camera, the brain's default blend and the
 * player's control. Focus starts FocusShot, which raises the camera and, unless EndManually is
 * set, lowers it again. With EndManually it stops after installing the end blend, and FocusEnd
 * starts ManualEnd to finish the shot. The blends are written to the camera manager's brain, and
 * nothing here puts the earlier one back afterwards.
 */
#include "cinematics/cameras/CameraFocus.h"

#include "cinematics/cameras/CameraManager.h"
#include "core/ControllerInputManager.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "platform/cameras/CameraBrain.h"
#include "platform/cameras/VirtualCamera.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(CameraFocus)

void CameraFocus::reflect(TypeBuilder<CameraFocus>& t) {
  t.field("FocusTimer", &CameraFocus::FocusTimer);
  t.field("Priority", &CameraFocus::Priority);
  t.field("BlendModeStart", &CameraFocus::BlendModeStart);
  t.field("BlendModeEnd", &CameraFocus::BlendModeEnd);
  t.field("OffControls", &CameraFocus::OffControls);
  t.field("OnControls", &CameraFocus::OnControls);
  t.field("StartDelay", &CameraFocus::StartDelay);
  t.field("StartEventDelay", &CameraFocus::StartEventDelay);
  t.field("EndEventDelay", &CameraFocus::EndEventDelay);
  t.field("EndManually", &CameraFocus::EndManually);
  t.field("VirtualCameraFocus", &CameraFocus::VirtualCameraFocus);
  t.field("FollowPlayer", &CameraFocus::FollowPlayer);
  t.field("LookAtPlayer", &CameraFocus::LookAtPlayer);
  t.field("DisableAtEnd", &CameraFocus::DisableAtEnd);
  t.field("On_VirtualCameraFocus_Start", &CameraFocus::On_VirtualCameraFocus_Start);
  t.field("On_VirtualCameraFocus_End", &CameraFocus::On_VirtualCameraFocus_End);
  t.op("Focus", &CameraFocus::Focus);
  t.op("FocusEnd", &CameraFocus::FocusEnd);
}

namespace {

void setDefaultBlend(Engine& engine, const BlendDefinition& blend) {
  if (CameraManager* cm = CameraManager::Instance(engine))
    if (cm->CameraBrain) cm->CameraBrain->defaultBlend = blend;
}

// Null when there is no manager or player; FocusShot assigns the result as it is, so the camera
// then has no such target.
Transform* playerRoot(Engine& engine) {
  GameManager* gm = GameManager::Instance(engine);
  return gm && gm->Player ? &gm->Player->transform() : nullptr;
}

}  // namespace

void CameraFocus::start() {
  if (VirtualCameraFocus) VirtualCameraFocus->gameObject().setActive(false);
}

void CameraFocus::Focus() { startTask(FocusShot()); }

void CameraFocus::FocusEnd() { startTask(ManualEnd()); }

void CameraFocus::takeControl(bool focus) {
  if (UIManager* ui = UIManager::Instance(engine())) ui->Focus(focus);
  if (GameManager* gm = GameManager::Instance(engine()))
    if (gm->Controller) gm->Controller->CanControl = !focus;
}

void CameraFocus::lower() {
  if (!VirtualCameraFocus) return;
  VirtualCameraFocus->gameObject().setActive(false);
  VirtualCameraFocus->Priority = 0;
}

Task CameraFocus::FocusShot() {
  co_await waitSeconds(StartDelay);
  // The start blend goes in before the camera is raised, so the brain already holds it when the
  // view switches.
  setDefaultBlend(engine(), BlendModeStart);
  if (VirtualCameraFocus) {
    VirtualCameraFocus->gameObject().setActive(true);
    VirtualCameraFocus->Priority = Priority;
    if (FollowPlayer) VirtualCameraFocus->Follow = playerRoot(engine());
    if (LookAtPlayer) VirtualCameraFocus->LookAt = playerRoot(engine());
  }
  // OffControls = false does not leave control untouched: it passes focus = false, which sets
  // CanControl to true.
  takeControl(OffControls);
  co_await waitSeconds(StartEventDelay);
  On_VirtualCameraFocus_Start.invoke();
  co_await waitSeconds(FocusTimer);
  // The end blend is installed 0.1 s before the camera drops, so it is in place when the view
  // changes back. With the default timings lower() runs about 5.1 s after Focus().
  setDefaultBlend(engine(), BlendModeEnd);
  co_await waitSeconds(0.1f);
  if (EndManually) co_return;
  lower();
  co_await waitSeconds(EndEventDelay);
  On_VirtualCameraFocus_End.invoke();
  // Inverted because takeControl expects the focus state: OnControls = true gives focus = false
  // and CanControl = true, while OnControls = false sets CanControl to false.
  takeControl(!OnControls);
}

Task CameraFocus::ManualEnd() {
  lower();
  co_await waitSeconds(EndEventDelay);
  On_VirtualCameraFocus_End.invoke();
  takeControl(!OnControls);
  // DisableAtEnd is applied on this path only, and last, after the end event and the control
  // change.
  gameObject().setActive(!DisableAtEnd);
}

}  // namespace vantrel
