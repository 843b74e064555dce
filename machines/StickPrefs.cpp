/*
 * Copies a touch stick, or named input axes when the stick is not held, into two float preferences
 * every frame.
 */
#include "machines/StickPrefs.h"

#include "platform/math/Mathf.h"
#include "platform/prefs/PrefStore.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(StickPrefs)

void StickPrefs::reflect(TypeBuilder<StickPrefs>& t) {
  t.field("stick", &StickPrefs::stick);
  t.field("xKey", &StickPrefs::xKey);
  t.field("yKey", &StickPrefs::yKey);
  t.field("xAxis", &StickPrefs::xAxis);
  t.field("yAxis", &StickPrefs::yAxis);
}

void StickPrefs::update() {
  Vector2 v;
  // A held stick supplies both components, so stick and axes are not mixed within a frame.
  if (TouchStick* s = stick.get(); s && s->held()) {
    v = s->value();
  } else {
    const Input& in = engine().input();
    if (!xAxis.empty()) v.x = in.getAxis(xAxis);
    if (!yAxis.empty()) v.y = in.getAxis(yAxis);
  }
  PrefStore& prefs = engine().prefs();
  // An input of 1.4 is stored as 1; an empty key name leaves that component unstored.
  if (!xKey.empty()) prefs.setFloat(xKey, mathf::clamp(v.x, -1.f, 1.f));
  if (!yKey.empty()) prefs.setFloat(yKey, mathf::clamp(v.y, -1.f, 1.f));
}

}  // namespace vantrel
