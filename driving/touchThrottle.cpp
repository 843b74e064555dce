/*
 * Keeps a lever knob within its travel, stores the throttle for its height, then lets touches drag
 * it. As the drag comes last, its new height is clamped and stored on the next update.
 */
#include "driving/touchThrottle.h"

#include "core/PrefKeys.h"
#include "driving/DrivingUtil.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Transform.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(touchThrottle)

namespace {
constexpr float kLow = 30.7061f;
constexpr float kHigh = 34.7061f;
}  // namespace

void touchThrottle::reflect(TypeBuilder<touchThrottle>& t) {
  t.field("hudCamera", &touchThrottle::hudCamera);
  t.privateField("myTouchCount", &touchThrottle::myTouchCount);
}

float touchThrottle::throttleFor(float y, bool onRunway) {
  // Both ends belong to this band, so 31.7061 exactly is still the lowest step. On the runway that
  // step is 0, elsewhere 15.
  if (y >= 30.7061f && y <= 31.7061f) return onRunway ? 0.0f : 15.0f;
  if (y >= 31.7061f && y < 32.7061f) return 30;
  if (y >= 32.7061f && y < 33.7061f) return 45;
  if (y >= 33.7061f && y <= 34.7061f) return 60;
  return -1;  // outside the travel: the caller keeps the stored value
}

// Clears the values a previous run may have left in the store.
void touchThrottle::start() {
  PrefKeys::setInt(engine().prefs(), PrefKeys::horn, 0);
  PrefKeys::setFloat(engine().prefs(), PrefKeys::throttle, 0);
}

void touchThrottle::update() {
  Engine& e = engine();
  Transform& knob = transform();
  Vector3 p = knob.position();
  // Must come before throttleFor, because the last drag may have pushed the knob past either end,
  // where no band applies.
  if (p.y < kLow) p.y = kLow;
  else if (p.y > kHigh) p.y = kHigh;
  knob.setPosition(p);

  const bool onRunway = PrefKeys::getInt(e.prefs(), PrefKeys::onrunway) != 0;
  const float value = throttleFor(p.y, onRunway);
  if (value >= 0) PrefKeys::setFloat(e.prefs(), PrefKeys::throttle, value);

  const auto& touches = e.input().touches();
  for (int i = 0; i < static_cast<int>(touches.size()); ++i) {
    const Touch& touch = touches[static_cast<size_t>(i)];
    auto hit = driving::rayFromCamera(hudCamera.get(), touch.position);
    if (!hit) continue;
    // Tested anew for each touch, so a finger that slides off the knob stops moving it.
    const bool onKnob = driving::hitObject(*hit) == &gameObject();
    if (touch.phase == TouchPhase::Began) {
      myTouchCount = i;
      if (onKnob) PrefKeys::setInt(e.prefs(), PrefKeys::horn, 1);
    } else if (touch.phase == TouchPhase::Moved) {
      myTouchCount = i;
      const float y = knob.position().y;
      // A tenth of the touch's movement: a delta of 5 lifts the knob by 0.5, half a band.
      if (onKnob && y >= 29.7061f && y <= kHigh) knob.translate(Vector3(0, 0.1f * touch.deltaPosition.y, 0));
    }
  }
}

}  // namespace vantrel
