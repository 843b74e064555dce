#pragma once
#include <cstdint>
#include <vector>

#include "platform/cameras/BlendDefinition.h"
#include "platform/cameras/CameraState.h"
#include "platform/scene/Component.h"

namespace vantrel {

class VirtualCamera;
class Camera;

// On the rendering camera's object: shows the live virtual camera (the active one with the
// highest Priority; among equals the one activated last). When the live camera changes it
// blends from what it showed to the new camera with defaultBlend, moving its object and
// setting its Camera's field of view each update; a cut or a zero time switches at once.
class CameraBrain : public Behaviour {
  VANTREL_TYPE(CameraBrain, Behaviour)
 public:
  enum class UpdateMethod { FixedUpdate = 0, LateUpdate = 1, SmartUpdate = 2, ManualUpdate = 3 };

  BlendDefinition defaultBlend;
  UpdateMethod updateMethod = UpdateMethod::SmartUpdate;
  bool ignoreTimeScale = false;

  VirtualCamera* activeCamera() const { return live_.get(); }
  bool isBlending() const { return blending_; }
  // Seconds into the current blend, and its length.
  float blendElapsed() const { return elapsed_; }
  float blendDuration() const { return blend_.time; }
  const CameraState& output() const { return output_; }

  // One update now, whatever the update method (ManualUpdate leaves it all to this).
  void ManualUpdate();
  // A shake: the output is pushed along `velocity`, dying away over `duration` seconds.
  void addImpulse(Vector3 velocity, float duration);

  void onEnable() override;
  void onDisable() override;
  void fixedUpdate() override;
  void lateUpdate() override;

  // Kept by the virtual cameras as they are enabled and disabled.
  void cameraEnabled(VirtualCamera& cam);
  void cameraDisabled(VirtualCamera& cam);

 private:
  struct Entry {
    Ref<VirtualCamera> cam;
    uint64_t order;
  };
  struct Impulse {
    Vector3 velocity;
    float duration, age;
  };
  void step(float dt);
  VirtualCamera* pickLive();
  void apply(CameraState s);
  Vector3 impulseOffset(float dt);

  std::vector<Entry> cameras_;
  uint64_t nextOrder_ = 1;
  Ref<VirtualCamera> live_;
  Ref<VirtualCamera> from_;  // the camera blended from, while it stays active
  CameraState fromState_;    // what the blend started from (used once from_ is gone)
  CameraState output_;
  BlendDefinition blend_;
  bool blending_ = false;
  float elapsed_ = 0;
  std::vector<Impulse> impulses_;
};

}  // namespace vantrel
