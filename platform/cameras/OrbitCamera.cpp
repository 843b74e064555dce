/*
 * Turns two input-driven axis values into a pose on an arc round the target. Each step advances
 * the axes first, builds the orbit rotation from them, lets the collider shorten the arm, and then
 * aims from the resulting position. The aim depends on how far the collider pulled in, so it must
 * come after resolve.
 */
#include "platform/cameras/OrbitCamera.h"

#include <cmath>

#include "platform/services/Input.h"
#include "platform/math/Mathf.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

void AxisState::reflect(TypeBuilder<AxisState>& t) {
  t.field("value", &AxisState::value);
  t.field("inputValue", &AxisState::inputValue);
  t.field("inputAxisName", &AxisState::inputAxisName);
  t.field("maxSpeed", &AxisState::maxSpeed);
  t.field("minValue", &AxisState::minValue);
  t.field("maxValue", &AxisState::maxValue);
  t.field("wrap", &AxisState::wrap);
}

void AxisState::update(float dt, const Input& input) {
  // Without an axis name, inputValue keeps whatever was last assigned to it.
  if (!inputAxisName.empty()) inputValue = input.rigAxis(inputAxisName);
  value += inputValue * maxSpeed * dt;
  const float range = maxValue - minValue;
  // The range check keeps a zero or negative length out of repeat; such an axis is clamped
  // instead.
  if (wrap && range > 0) {
    // With limits of -180 and 180, a value of 190 becomes repeat(370, 360) = 10, and so -170.
    value = minValue + mathf::repeat(value - minValue, range);
  } else {
    value = mathf::clamp(value, minValue, maxValue);
  }
}

VANTREL_DEFINE_TYPE(OrbitCamera)

void OrbitCamera::reflect(TypeBuilder<OrbitCamera>& t) {
  t.field("xAxis", &OrbitCamera::xAxis);
  t.field("yAxis", &OrbitCamera::yAxis);
  t.field("radius", &OrbitCamera::radius);
  t.field("bottomPitch", &OrbitCamera::bottomPitch);
  t.field("topPitch", &OrbitCamera::topPitch);
  t.field("collider", &OrbitCamera::collider);
  t.readOnly<float>("heading", [](const OrbitCamera& c) { return c.heading(); });
}

OrbitCamera::OrbitCamera() {
  xAxis.inputAxisName = "Mouse X";
  // Starts halfway up the arc without wrapping; at speed 2, an input of 1 crosses the whole 0..1
  // range in half a second.
  yAxis = AxisState{0.5f, 0, "Mouse Y", 2, 0, 1, false};
}

CameraState OrbitCamera::updateState(float dt) {
  const Input& input = engine().input();
  xAxis.update(dt, input);
  yAxis.update(dt, input);
  // With the default pitches, a yAxis value of 0.5 gives 25 degrees.
  const float pitch = mathf::lerp(bottomPitch, topPitch, yAxis.value);
  const Quaternion orbit = Quaternion::euler(pitch, xAxis.value, 0);
  Transform& self = transform();
  Vector3 pos = self.position();
  // Stands when there is nothing to look at or the aim point coincides with the camera.
  Quaternion rot = orbit;
  if (Transform* f = Follow.get()) {
    if (f != followed_) collider.reset();  // a new target: no easing from the old one's view
    followed_ = f;
    pos = collider.resolve(engine(), f->position(), f->position() + orbit * Vector3(0, 0, -radius), f, dt);
  }
  if (Transform* l = LookAt ? LookAt.get() : Follow.get()) {
    // Pulled in close, it looks up from the target's feet towards the pivot, so that a
    // camera a metre away frames the player rather than the ground.
    const Vector3 look = l->position() + Vector3(0, collider.pivotHeight * collider.pulledIn(), 0);
    Vector3 dir = look - pos;
    if (dir.sqrMagnitude() > 1e-8f) rot = Quaternion::lookRotation(dir);
  }
  self.setPositionAndRotation(pos, rot);
  state_ = {pos, rot, fieldOfView};
  return state_;
}

void OrbitCamera::onEnable() {
  // Drops the distance eased before the camera was disabled, so it starts at the clear distance.
  collider.reset();
  VirtualCamera::onEnable();
}

}  // namespace vantrel
