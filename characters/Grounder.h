#pragma once
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/math/Vector3.h"

namespace vantrel {

class Component;
class Engine;
class Transform;

// Ground probe settings shared by characters: rays cast straight down at offsets around
// the root find the ground; the root's height eases towards the average of the hits (and,
// with HandleRotation, its up axis towards their average normal). A bundle keeps its
// settings in "grounders/<name>.json", read when a character first uses the asset.
class Grounder final : public Asset {
  VANTREL_TYPE(Grounder, Asset)
 public:
  bool HandleRotation = false;
  float PositionSpeed = 15;
  float RotationSpeed = 3;
  std::vector<Vector3> GroundCheckOffset;  // relative to the root, in its rotation
  bool Debuging = false;

  // Reads the settings file once, if there is one.
  void ensureLoaded(Engine& engine);

  // Casts the probes from `checkDistance` above the root down to `checkOffset` below it on
  // the layers of `groundMask`, ignoring triggers. False when no probe hits (nothing is
  // moved then). `caller` is the asking controller (not used).
  bool Grounded(Transform& root, float checkDistance, float checkOffset, int groundMask,
                const Component* caller) const;

 private:
  bool loadTried_ = false;
};

}  // namespace vantrel
