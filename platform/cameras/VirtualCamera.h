#pragma once
#include "platform/cameras/CameraState.h"
#include "platform/scene/Component.h"

namespace vantrel {

// A camera the CameraBrain can show. The live camera is the enabled one on an active
// object with the highest Priority; among equals the one activated last. It places itself
// at Follow's position plus followOffset (or stays where its object is), turns to LookAt
// (or keeps its object's rotation), and moves its object there.
class VirtualCamera : public Behaviour {
  VANTREL_TYPE(VirtualCamera, Behaviour)
 public:
  int Priority = 10;
  Ref<Transform> Follow;
  Ref<Transform> LookAt;
  float fieldOfView = 60;
  Vector3 followOffset{0, 2, -6};  // world space, from Follow

  // Works out this step's pose and moves the object there.
  virtual CameraState updateState(float dt);
  const CameraState& state() const { return state_; }
  // Whether some enabled brain shows this camera now.
  bool isLive() const;

  void onEnable() override;
  void onDisable() override;

 protected:
  CameraState state_;
};

}  // namespace vantrel
