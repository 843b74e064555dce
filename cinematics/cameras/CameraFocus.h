#pragma once
#include "platform/cameras/BlendDefinition.h"
#include "platform/events/SceneEvent.h"
#include "platform/scene/Task.h"
#include "platform/scene/Component.h"

namespace vantrel {

class VirtualCamera;

// A focus shot: when called it raises its own virtual camera after a delay, optionally
// takes control from the player, fires its start event, holds, installs the end blend,
// lowers the camera, fires its end event and gives control back. With EndManually it holds
// until FocusEnd() is called. All waits are in game time.
class CameraFocus : public Behaviour {
  VANTREL_TYPE(CameraFocus, Behaviour)
 public:
  float FocusTimer = 5;
  int Priority = 11;
  BlendDefinition BlendModeStart;
  BlendDefinition BlendModeEnd;
  bool OffControls = true;
  bool OnControls = true;
  float StartDelay = 0;
  float StartEventDelay = 0;
  float EndEventDelay = 0;
  bool EndManually = false;
  Ref<VirtualCamera> VirtualCameraFocus;
  bool FollowPlayer = false;
  bool LookAtPlayer = false;
  bool DisableAtEnd = true;
  SceneEvent On_VirtualCameraFocus_Start;
  SceneEvent On_VirtualCameraFocus_End;

  void start() override;
  void Focus();
  void FocusEnd();

 private:
  Task FocusShot();
  Task ManualEnd();
  void lower();
  // UIManager.Focus(focus) and the input relay's CanControl = !focus.
  void takeControl(bool focus);
};

}  // namespace vantrel
