#include "platform/anim/FigurePose.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Mathf.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(FigurePose)

void FigurePose::reflect(TypeBuilder<FigurePose>& t) {
  t.field("footsteps", &FigurePose::footsteps);
  t.field("walkCycle", &FigurePose::walkCycle);
  t.field("runCycle", &FigurePose::runCycle);
  t.readOnly<float>("swing", [](const FigurePose& p) { return p.swing(); });
  t.readOnly<int>("steps", [](const FigurePose& p) { return p.steps(); });
}

void FigurePose::start() {
  Transform& t = gameObject().transform();
  armL_ = t.find("Arm L");
  armR_ = t.find("Arm R");
  legL_ = t.find("Leg L");
  legR_ = t.find("Leg R");
  head_ = t.find("Head");
}

// The animator that drives the figure: its own, or (when that one has neither a state nor
// the motor's parameters, as under a character whose motor animates the root) the nearest
// one above it that does.
Animator* FigurePose::driver() const {
  Animator* own = gameObject().getComponent<Animator>();
  for (Transform* t = &gameObject().transform(); t; t = t->parent()) {
    Animator* a = t->gameObject().getComponent<Animator>();
    if (a && (!a->currentState().empty() || a->hasParameter("Walk"))) return a;
  }
  return own;
}

namespace {

void turn(Transform* joint, float degrees) {
  if (joint) joint->setLocalEulerAngles({degrees, 0, 0});
}

// Moves `value` towards `target`, quickly enough to follow a change of state within a step.
float ease(float value, float target, float dt) { return value + (target - value) * std::min(1.0f, dt * 10); }

}  // namespace

void FigurePose::lateUpdate() {
  float dt = engine().time().deltaTime;
  if (dt <= 0) return;
  Animator* animator = driver();
  const std::string idle;
  const std::string& state = animator ? animator->currentState() : idle;
  // An animator without states of its own (only the parameters a character motor sets)
  // is read from its "Walk", "Run" and "OnGround" parameters.
  bool byParams = animator && state.empty();
  bool running = state == "Run" || (byParams && animator->getFloat("Walk") > 0.5f && animator->getFloat("Run") > 75);
  bool walking = !running && (state == "Walk" || (byParams && animator->getFloat("Walk") > 0.5f));
  bool jumping = state == "Jump" || (byParams && animator->hasParameter("OnGround") && !animator->getBool("OnGround"));
  float cycle = running ? runCycle : walkCycle;

  float before = phase_;
  if ((walking || running) && cycle > 0) phase_ = std::fmod(phase_ + dt / cycle, 1.0f);
  swing_ = ease(swing_, running ? 48.0f : walking ? 28.0f : 0.0f, dt);
  raise_ = ease(raise_, jumping ? 150.0f : 0.0f, dt);
  crouch_ = ease(crouch_, state == "Land" ? 25.0f : 0.0f, dt);
  idleTime_ += dt;

  // A foot comes down at each half of the cycle.
  bool footfall = (walking || running) && (std::floor(before * 2) != std::floor(phase_ * 2) || phase_ < before);
  if (footfall) {
    ++steps_;
    AudioSource* source = gameObject().getComponent<AudioSource>();
    if (source && !footsteps.empty() && source->isActiveAndEnabled())
      source->playOneShot(footsteps[static_cast<size_t>(steps_) % footsteps.size()]);
  }

  float s = std::sin(phase_ * 2 * mathf::kPi) * swing_;
  float breathe = std::sin(idleTime_ * 1.6f) * 2.0f;
  turn(legL_, s - crouch_);
  turn(legR_, -s - crouch_);
  turn(armL_, -s * 0.9f - raise_ + breathe);
  turn(armR_, s * 0.9f - raise_ - breathe);
  turn(head_, -crouch_ * 0.3f + breathe * 0.5f);
}

}  // namespace vantrel
