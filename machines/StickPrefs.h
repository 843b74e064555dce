#pragma once
#include <string>

#include "platform/input/TouchStick.h"
#include "platform/scene/Component.h"

namespace vantrel {

// Writes an on-screen stick's value to the preference store every frame, under `xKey` and
// `yKey` ("x"/"y" for the first stick, "x1"/"y1" for the second), each in -1..1 and 0 when
// released: what the excavator's dipper reads. On the desktop, the named axes `xAxis` and
// `yAxis` stand in for the stick while it is not held (empty: none).
class StickPrefs : public Behaviour {
  VANTREL_TYPE(StickPrefs, Behaviour)
 public:
  Ref<TouchStick> stick;
  std::string xKey = "x";
  std::string yKey = "y";
  std::string xAxis;
  std::string yAxis;

  void update() override;
};

}  // namespace vantrel
