#pragma once
#include "machines/ExcavatorControl.h"

namespace vantrel {

// The excavator's arm controls: while the pointer is held on it, BoomRotation lifts the arm
// (the negative direction of boom, bucket and dipper) and BucketRotation lowers it (the
// positive direction). Each joint turns only inside its move window and is snapped one
// degree back inside it at an end, so holding a control at an end keeps the joint there:
// boom 341..29, dipper 291..29, bucket 301..69 (rest pose 0).
class BoomRotation : public ExcavatorControl {
  VANTREL_TYPE(BoomRotation, ExcavatorControl)
 public:
  Ref<GameObject> Boom;
  Ref<GameObject> dipper;
  Ref<GameObject> bucket;

 protected:
  void hold(float dt) override;
};

class BucketRotation : public ExcavatorControl {
  VANTREL_TYPE(BucketRotation, ExcavatorControl)
 public:
  Ref<GameObject> Boom;
  Ref<GameObject> dipper;
  Ref<GameObject> bucket;

 protected:
  void hold(float dt) override;
};

}  // namespace vantrel
