/*
 * Each step poses the registered cameras that are active, picks the live one, starts or advances a
 * blend and writes the result to this object's transform and Camera. The update hooks and
 * ManualUpdate only choose whether to run and which delta time to hand to step. live_ carries over
 * between steps, so a change of camera is found by comparing it with the new pick. output_ keeps
 * the shown view without shake, which lets a blend that interrupts another start from a steady
 * pose.
 */
#include "platform/cameras/CameraBrain.h"

#include <algorithm>
#include <cmath>

#include "platform/cameras/VirtualCamera.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(CameraBrain)

void CameraBrain::reflect(TypeBuilder<CameraBrain>& t) {
  t.enumType<UpdateMethod>("UpdateMethod",
                           {{"FixedUpdate", 0}, {"LateUpdate", 1}, {"SmartUpdate", 2}, {"ManualUpdate", 3}});
  t.field("defaultBlend", &CameraBrain::defaultBlend);
  t.field("updateMethod", &CameraBrain::updateMethod);
  t.field("ignoreTimeScale", &CameraBrain::ignoreTimeScale);
  t.readOnly<VirtualCamera*>("activeCamera", [](const CameraBrain& b) { return b.activeCamera(); });
  t.readOnly<bool>("isBlending", [](const CameraBrain& b) { return b.isBlending(); });
  t.readOnly<float>("blendElapsed", [](const CameraBrain& b) { return b.blendElapsed(); });
  t.op("ManualUpdate", &CameraBrain::ManualUpdate);
}

void CameraBrain::onEnable() {
  cameras_.clear();
  for (VirtualCamera* c : engine().findObjectsOfType<VirtualCamera>()) cameras_.push_back({c, nextOrder_++});
}

void CameraBrain::onDisable() {
  blending_ = false;
  impulses_.clear();
}

void CameraBrain::cameraEnabled(VirtualCamera& cam) {
  // Removing first keeps one entry per camera and gives a re-enabled camera the newest order, so
  // it wins ties.
  cameraDisabled(cam);
  cameras_.push_back({&cam, nextOrder_++});
}

void CameraBrain::cameraDisabled(VirtualCamera& cam) {
  std::erase_if(cameras_, [&](const Entry& e) { return !e.cam || e.cam.get() == &cam; });
}

void CameraBrain::fixedUpdate() {
  if (updateMethod == UpdateMethod::FixedUpdate) step(engine().time().fixedDeltaTime);
}

void CameraBrain::lateUpdate() {
  if (updateMethod == UpdateMethod::LateUpdate || updateMethod == UpdateMethod::SmartUpdate)
    step(ignoreTimeScale ? engine().time().unscaledDeltaTime : engine().time().deltaTime);
}

void CameraBrain::ManualUpdate() {
  step(ignoreTimeScale ? engine().time().unscaledDeltaTime : engine().time().deltaTime);
}

VirtualCamera* CameraBrain::pickLive() {
  const Entry* best = nullptr;
  for (const Entry& e : cameras_) {
    VirtualCamera* c = e.cam.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (!best || c->Priority > best->cam->Priority || (c->Priority == best->cam->Priority && e.order > best->order))
      best = &e;
  }
  return best ? best->cam.get() : nullptr;
}

void CameraBrain::step(float dt) {
  // Walks a copy, since updateState is virtual and an override may enable or disable cameras,
  // which changes cameras_. Active cameras that are not live are posed too, so the source of a
  // blend keeps moving.
  for (const Entry& e : std::vector<Entry>(cameras_))
    if (VirtualCamera* c = e.cam.get(); c && c->isActiveAndEnabled()) c->updateState(dt);

  VirtualCamera* next = pickLive();
  if (next != live_.get()) {
    VirtualCamera* prev = live_.get();
    if (prev && next && !defaultBlend.isCut()) {
      // Mid-blend the new blend starts from what is shown now; otherwise from the old camera.
      from_ = blending_ ? nullptr : prev;
      fromState_ = blending_ ? output_ : prev->state();
      blend_ = defaultBlend;
      elapsed_ = 0;
      blending_ = true;
    } else {
      blending_ = false;
    }
    live_ = next;
  } else if (blending_) {
    elapsed_ += dt;
  }
  // With no active camera the object stays where it is and shakes do not age.
  if (!next) return;

  CameraState shown = next->state();
  if (blending_) {
    // A time of 0 also ends here, before the division below.
    if (elapsed_ + 1e-4f >= blend_.time) {  // the frame steps add up to the time within rounding
      blending_ = false;
    } else {
      VirtualCamera* from = from_.get();
      if (from && from->isActiveAndEnabled()) fromState_ = from->state();
      shown = CameraState::lerp(fromState_, shown, blend_.weight(elapsed_ / blend_.time));
    }
  }
  output_ = shown;
  shown.position += impulseOffset(dt);
  apply(shown);
}

void CameraBrain::apply(CameraState s) {
  transform().setPositionAndRotation(s.position, s.rotation);
  if (Camera* cam = getComponent<Camera>()) cam->fieldOfView = s.fieldOfView;
}

void CameraBrain::addImpulse(Vector3 velocity, float duration) {
  // A zero duration would divide by zero in impulseOffset.
  if (duration <= 0) return;
  impulses_.push_back({velocity, duration, 0});
}

Vector3 CameraBrain::impulseOffset(float dt) {
  Vector3 sum;
  for (Impulse& i : impulses_) {
    // The age is read before it is advanced, so the first step shows the full push. With a
    // duration of 0.2 and an age of 0.1, t is 0.5 and the factor is 0.5 * cos(3 pi) = -0.5.
    float t = i.age / i.duration;
    i.age += dt;
    if (t >= 1) continue;
    // A few swings about the rest pose, starting at full push and fading out linearly.
    sum += i.velocity * ((1 - t) * std::cos(t * 6 * 3.14159265f));
  }
  std::erase_if(impulses_, [](const Impulse& i) { return i.age >= i.duration; });
  return sum;
}

}  // namespace vantrel
