#pragma once
#include <vector>

#include "platform/scene/Component.h"

namespace vantrel {

class Transform;

// Spins wheels in a cutscene: every frame, while `rotate` is on, each tire turns forwards
// about its own x axis by up to 120 degrees (speed × frame time of the way), and while `Q`
// is on, backwards by the same. Cutscene signals switch the two flags.
class Rotatetiretimeline : public Behaviour {
  VANTREL_TYPE(Rotatetiretimeline, Behaviour)
 public:
  float speed = 5;
  std::vector<Ref<Transform>> Tires;
  bool rotate = false;
  bool Q = false;

  void canRotate(bool i) { rotate = i; }
  void canRotateNMegative(bool i) { Q = i; }
  void update() override;
};

}  // namespace vantrel
