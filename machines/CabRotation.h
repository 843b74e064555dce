#pragma once
#include "machines/ExcavatorControl.h"

namespace vantrel {

// Slews the excavator's cab about its local Y axis while the pointer is held on this
// control: CabRotation at -15 degrees per second, CabRotation1 at +15. No limit.
class CabRotation : public ExcavatorControl {
  VANTREL_TYPE(CabRotation, ExcavatorControl)
 public:
  static constexpr float kSpeed = -15;
  Ref<GameObject> cab;

 protected:
  void hold(float dt) override;
};

class CabRotation1 : public ExcavatorControl {
  VANTREL_TYPE(CabRotation1, ExcavatorControl)
 public:
  static constexpr float kSpeed = 15;
  Ref<GameObject> cab;

 protected:
  void hold(float dt) override;
};

}  // namespace vantrel
