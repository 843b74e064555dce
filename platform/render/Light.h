#pragma once
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace vantrel {

// The sun: a directional light shining along its object's forward axis. The window lights
// the scene with the first enabled one (a default sun when there is none). With shadows,
// lit meshes cast and receive shadows from it.
class Light : public Behaviour {
  VANTREL_TYPE(Light, Behaviour)
 public:
  Color color{1.0f, 0.96f, 0.88f, 1};
  float intensity = 1;
  bool shadows = true;
};

// The scene's sky, ambient light and fog; the window uses the first enabled one (defaults
// when there is none). Fog blends lit surfaces towards fogColor from fogStart to fogEnd
// metres from the camera.
class SceneLighting : public Behaviour {
  VANTREL_TYPE(SceneLighting, Behaviour)
 public:
  Color skyColor{0.45f, 0.66f, 0.90f, 1};      // the sky at the top of the view
  Color horizonColor{0.80f, 0.87f, 0.93f, 1};  // the sky at the horizon
  Color ambientColor{0.42f, 0.45f, 0.50f, 1};  // light that reaches surfaces facing away from the sun
  bool fog = true;
  Color fogColor{0.78f, 0.85f, 0.91f, 1};
  float fogStart = 60;
  float fogEnd = 260;
};

}  // namespace vantrel
