/*
 * Keeps a number inside a range and announces its changes. Value, bound and rounding setters all
 * end in write, which constrains the number, drops it if nothing changed, stores it and then may
 * fire the event. Player input enters through slide, which adds a usability check in front of
 * setValue.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Widget.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(Slider)

void Slider::reflect(TypeBuilder<Slider>& t) {
  t.field("interactable", &Slider::interactable);
  t.field("onValueChanged", &Slider::onValueChanged);
  t.field("rect", &Slider::rect);
  t.field("fillColor", &Slider::fillColor);
  t.property<float>("minValue", [](const Slider& s) { return s.minValue(); },
                    [](Slider& s, float v) { s.setMinValue(v); });
  t.property<float>("maxValue", [](const Slider& s) { return s.maxValue(); },
                    [](Slider& s, float v) { s.setMaxValue(v); });
  t.property<bool>("wholeNumbers", [](const Slider& s) { return s.wholeNumbers(); },
                   [](Slider& s, bool v) { s.setWholeNumbers(v); });
  t.property<float>("value", [](const Slider& s) { return s.value(); }, [](Slider& s, float v) { s.setValue(v); });
  t.property<float>("normalizedValue", [](const Slider& s) { return s.normalizedValue(); },
                    [](Slider& s, float v) { s.setNormalizedValue(v); });
}

float Slider::constrain(float v) const {
  // The bounds may be given in either order: min 10 and max 0 still clamp to 0..10.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = mathf::clamp(v, lo, hi);
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::write(float v, bool notify) {
  float next = constrain(v);
  // Compares after constraining, so pushing further against a bound fires nothing.
  if (next == value_) return;
  // Stored before the event fires, so listeners read the new value.
  value_ = next;
  const Scene* scene = gameObject().scene();
  if (notify && scene && scene->isLive()) onValueChanged.invoke();
}

void Slider::setValue(float v) { write(v, true); }
void Slider::setValueWithoutNotify(float v) { write(v, false); }

void Slider::setMinValue(float v) {
  min_ = v;
  // Writes the current value again to fit the new bound: raising the minimum to 3 turns a value of
  // 1 into 3.
  setValue(value_);
}

void Slider::setMaxValue(float v) {
  max_ = v;
  setValue(value_);
}

void Slider::setWholeNumbers(bool on) {
  wholeNumbers_ = on;
  setValue(value_);
}

// Equal bounds would divide by zero. In a range of 0..20, a value of 5 gives 0.25.
float Slider::normalizedValue() const { return min_ == max_ ? 0.0f : (value_ - min_) / (max_ - min_); }

void Slider::setNormalizedValue(float t) { setValue(min_ + (max_ - min_) * mathf::clamp01(t)); }

bool Slider::isUsable() const { return interactable && widgetUsable(*this); }

// Returns true for an accepted slide even when the value stays the same.
bool Slider::slide(float v) {
  if (!isUsable()) return false;
  setValue(v);
  return true;
}

}  // namespace vantrel
