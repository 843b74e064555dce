/*
 * Applies one horizontal correction factor to flat objects so that an 800 × 480 layout fits other
 * screen shapes. Each behaviour runs fit on its own transform at start, while MultiScaleX corrects
 * only the x position of an object passed in. The factor multiplies whatever value is there, so a
 * second call on the same object scales it again.
 */
#include "cinematics/effects/Multires.h"

#include "platform/services/AppServices.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(Multires)
VANTREL_DEFINE_TYPE(MultiresolutionObject)

struct MultiresFields {
  static void add(TypeBuilder<Multires>& t) {
    t.privateField("x", &Multires::x);
    t.privateField("y", &Multires::y);
  }
};

void Multires::reflect(TypeBuilder<Multires>& t) { MultiresFields::add(t); }

void MultiresolutionObject::reflect(TypeBuilder<MultiresolutionObject>& t) {
  t.field("x", &MultiresolutionObject::x);
  t.field("y", &MultiresolutionObject::y);
  t.op("MultiScaleX", &MultiresolutionObject::MultiScaleX);
}

// For 1280 × 720 the factor is about 1.067: a value of 3 becomes 1440, 1.8, 2304 and finally 3.2.
// At 800 × 480 it is 1. The height must not be 0.
float referenceFit(float value, int width, int height) {
  float v = value * 480.0f;
  v = v / 800.0f;
  v = v * static_cast<float>(width);
  return v / static_cast<float>(height);
}

namespace {

void fit(Transform& t, int w, int h) {
  Vector3 s = t.localScale();
  s.x = referenceFit(s.x, w, h);
  t.setLocalScale(s);
  Vector3 p = t.localPosition();
  p.x = referenceFit(p.x, w, h);
  t.setLocalPosition(p);
}

}  // namespace

void Multires::start() {
  x = 800;
  y = 480;
  AppServices& app = engine().app();
  const int w = app.screenWidth();
  const int h = app.screenHeight();
  app.setOrientation(ScreenOrientation::LandscapeLeft);
  fit(transform(), w, h);
}

void MultiresolutionObject::start() {
  // Any reference size set in the scene is overwritten here.
  x = 800;
  y = 480;
  AppServices& app = engine().app();
  app.setOrientation(ScreenOrientation::LandscapeLeft);
  fit(transform(), app.screenWidth(), app.screenHeight());
}

void MultiresolutionObject::MultiScaleX(GameObject* obj) {
  if (!obj) return;
  const AppServices& app = engine().app();
  Transform& t = obj->transform();
  Vector3 p = t.localPosition();
  p.x = referenceFit(p.x, app.screenWidth(), app.screenHeight());
  t.setLocalPosition(p);
}

}  // namespace vantrel
