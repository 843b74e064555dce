#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

// Hides the pointer before the first frame and locks it every frame.
class CursorLockHide : public Behaviour {
  VANTREL_TYPE(CursorLockHide, Behaviour)
 public:
  void start() override;
  void update() override;
};

}  // namespace vantrel
