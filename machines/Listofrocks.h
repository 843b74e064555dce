#pragma once
#include <vector>

#include "platform/events/SceneEvent.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace vantrel {

// Rocks removed one at a time by scene events: each call hides one rock and counts it, and
// when as many removals as rocks have been counted `oncounterfull` fires (once: further
// removals count on but fire nothing). The same rock removed twice counts twice.
class Listofrocks : public Behaviour {
  VANTREL_TYPE(Listofrocks, Behaviour)
 public:
  std::vector<Ref<GameObject>> rocks;
  SceneEvent oncounterfull;

  void rockstriggertask(int a);

 private:
  int counter = 0;
};

}  // namespace vantrel
