#pragma once
#include "platform/events/SceneEvent.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/ui/WidgetRect.h"

namespace vantrel {

// A control holding a number between minValue and maxValue. Every write clamps the
// value (and rounds it with wholeNumbers); a write that changes it fires onValueChanged
// once the slider's scene is live, so values set while a scene file loads stay quiet.
class Slider : public Behaviour {
  VANTREL_TYPE(Slider, Behaviour)
 public:
  bool interactable = true;
  WidgetRect rect;
  Color fillColor{0.98f, 0.74f, 0.16f, 1};  // the filled part of the track
  SceneEvent onValueChanged;

  float value() const { return value_; }
  void setValue(float v);
  void setValueWithoutNotify(float v);
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  // Changing a bound clamps the current value again (and may fire onValueChanged).
  void setMinValue(float v);
  void setMaxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void setWholeNumbers(bool on);
  // The value as a fraction 0..1 of the range (0 when the range is empty).
  float normalizedValue() const;
  void setNormalizedValue(float t);

  bool isUsable() const;
  // A change made by the player (a drag): applied only while the slider is usable.
  bool slide(float v);

 private:
  float constrain(float v) const;
  void write(float v, bool notify);
  float value_ = 0;
  float min_ = 0;
  float max_ = 1;
  bool wholeNumbers_ = false;
};

}  // namespace vantrel
