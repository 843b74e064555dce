#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace vantrel {

struct Collision;

// On the driven vehicle: every new contact of its body with an obstacle (tagged "Hardle") or
// a truck (tagged "Truck") at `minSpeed` or faster is a crash and costs a life
// (`HudCameraScript.consumeLife`, which ignores losses within its 1.2 s pulse). The crash
// zones round the obstacles report the first approach; they miss a vehicle that came to
// rest inside a zone after a crash and hits the obstacle again, which this catches.
class CrashContact : public Behaviour {
  VANTREL_TYPE(CrashContact, Behaviour)
 public:
  std::vector<std::string> tags{"Hardle", "Truck"};
  float minSpeed = 0.25f;  // m/s of closing speed: slower touches (a rest, a jolt) are no crash

  void onCollisionEnter(const Collision& c) override;

  int crashes() const { return crashes_; }

 private:
  int crashes_ = 0;
};

}  // namespace vantrel
