#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

// Lets a mission scene's events reach the camera effects, which live on the rendering
// camera of another scene (scene events only name objects of their own scene): it calls
// the effects through their singletons. Nothing happens when an effect is missing.
class ScreenEffectsRelay : public Behaviour {
  VANTREL_TYPE(ScreenEffectsRelay, Behaviour)
 public:
  // RadialBlur.Blur() on the rendering camera.
  void Blur();
  // Sets the colour grading's Contribution and pushes it.
  void Grade(float contribution);
};

}  // namespace vantrel
