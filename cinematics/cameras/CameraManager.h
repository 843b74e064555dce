#pragma once
#include "core/ICameraView.h"
#include "core/IUpdateOptimizer.h"
#include "platform/runtime/SingletonSlot.h"
#include "platform/cameras/BlendDefinition.h"
#include "platform/cameras/CameraBrain.h"
#include "platform/scene/Component.h"

namespace vantrel {

class Camera;
class ControllerInputManager;
class GameManager;
class ImpulseSource;
class OrbitCamera;

// The gameplay scene's camera services: holds the camera brain, the player's orbit camera
// and the shake emitter; every frame (from the game manager's tick list) it feeds the orbit
// camera from the touch rig while the player has control, and it offers blend, update
// method, heading and shake to scene events.
class CameraManager : public Behaviour, public IUpdateOptimizer, public ICameraView {
  VANTREL_TYPE(CameraManager, Behaviour)
 public:
  static inline SingletonSlot<CameraManager> _Instance{ICameraView::slot.key()};
  // The stored manager, or the first active one in the loaded scenes (then stored).
  static CameraManager* Instance() { return _Instance.find(); }
  static CameraManager* Instance(Engine& engine) { return _Instance.find(engine); }

  bool InitFromGameManager = true;
  Ref<vantrel::CameraBrain> CameraBrain;
  Ref<OrbitCamera> MainCamera;
  Ref<ImpulseSource> DefaultCameraShaker;
  Ref<Camera> camera;
  Ref<GameManager> gameManager;
  Ref<ControllerInputManager> Controller;

  void awake() override;
  void start() override;
  void onEnable() override { AddUpdate(); }
  void onDisable() override { RemoveUpdate(); }

  void AddUpdate() override;
  void RemoveUpdate() override;
  void TickUpdate() override;

  void Init();
  Transform* ViewTransform() const override;
  void BlendModeChange(BlendDefinition Blend);
  void ChangeCameraUpdateMode(vantrel::CameraBrain::UpdateMethod m_UpdateMethod);
  void CameraRotateTo(float X);
  void Shake();
};

}  // namespace vantrel
