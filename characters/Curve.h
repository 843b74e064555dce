#pragma once
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace vantrel {

// A list of points kept in the scene for level designers; nothing reads it at run time.
class Curve : public Behaviour {
  VANTREL_TYPE(Curve, Behaviour)
 public:
  std::vector<Vector3> points;
};

}  // namespace vantrel
