/*
 * Lists the settings of the sun and of the scene's sky, ambient light and fog for reflection; both
 * classes are plain data here.
 */
#include "platform/render/Light.h"

#include "platform/reflect/Reflect.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(Light)
VANTREL_DEFINE_TYPE(SceneLighting)

void Light::reflect(TypeBuilder<Light>& t) {
  t.field("color", &Light::color);
  t.field("intensity", &Light::intensity);
  t.field("shadows", &Light::shadows);
}

// The quoted names are what reflection knows the fields by, separately from the C++ member names.
void SceneLighting::reflect(TypeBuilder<SceneLighting>& t) {
  t.field("skyColor", &SceneLighting::skyColor);
  t.field("horizonColor", &SceneLighting::horizonColor);
  t.field("ambientColor", &SceneLighting::ambientColor);
  t.field("fog", &SceneLighting::fog);
  t.field("fogColor", &SceneLighting::fogColor);
  t.field("fogStart", &SceneLighting::fogStart);
  t.field("fogEnd", &SceneLighting::fogEnd);
}

}  // namespace vantrel
