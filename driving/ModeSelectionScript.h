#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

// Career (level 1) or free mode (level 0), both leading to the vehicle shop.
class ModeSelectionScript : public Behaviour {
  VANTREL_TYPE(ModeSelectionScript, Behaviour)
 public:
  Ref<GameObject> carrerButton;
  Ref<GameObject> freemodeButton;

  void update() override;
};

}  // namespace vantrel
