#pragma once
#include "platform/runtime/SingletonSlot.h"

namespace vantrel {

class Transform;

// What the game-flow core needs from the camera manager (cinematics/CameraManager), which
// is built on top of it: the view the player's moves are relative to. The camera manager
// implements it and keeps its singleton in `slot`, so `ICameraView::slot` and
// `CameraManager::Instance()` read the same stored instance.
class ICameraView {
 public:
  static inline ServiceSlot<ICameraView> slot;
  virtual ~ICameraView() = default;
  // The transform of the camera the player looks through (null without one).
  virtual Transform* ViewTransform() const = 0;
};

}  // namespace vantrel
