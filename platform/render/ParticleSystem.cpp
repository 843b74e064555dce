/*
 * Tracks whether an emitter plays and what explicit emits have asked of it, without simulating
 * particles. play, pause and stop move it between playing, paused and stopped, and playing_ and
 * paused_ are never both true. update ends a non-looping run through stop, while emit only changes
 * the count and the last placement, whether or not the system plays.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(ParticleSystem)

void ParticleSystem::reflect(TypeBuilder<ParticleSystem>& t) {
  t.field("playOnAwake", &ParticleSystem::playOnAwake);
  t.field("looping", &ParticleSystem::looping);
  t.field("duration", &ParticleSystem::duration);
  t.field("startColor", &ParticleSystem::startColor);
  t.field("startSize", &ParticleSystem::startSize);
  t.field("startLifetime", &ParticleSystem::startLifetime);
  t.field("startSpeed", &ParticleSystem::startSpeed);
  t.field("spreadAngle", &ParticleSystem::spreadAngle);
  t.field("gravityModifier", &ParticleSystem::gravityModifier);
  t.field("rateOverTime", &ParticleSystem::rateOverTime);
  t.readOnly<bool>("isPlaying", [](const ParticleSystem& p) { return p.isPlaying(); });
  t.readOnly<int>("emittedCount", [](const ParticleSystem& p) { return p.emittedCount(); });
  // Reads as zero until an emit has given a position.
  t.readOnly<Vector3>("lastEmitPosition",
                      [](const ParticleSystem& p) { return p.lastEmitPosition().value_or(Vector3{}); });
  t.readOnly<Vector3>("lastEmitRotation",
                      [](const ParticleSystem& p) { return p.lastEmitRotation().value_or(Vector3{}); });
  t.op("Play", &ParticleSystem::Play);
  t.op("Stop", &ParticleSystem::Stop);
  t.op("Pause", &ParticleSystem::Pause);
  t.op("Clear", &ParticleSystem::Clear);
  t.op("Emit", &ParticleSystem::Emit);
}

void ParticleSystem::onEnable() {
  // A system that is still playing is not restarted when it is enabled again.
  if (playOnAwake && !playing_) play();
}

void ParticleSystem::play() {
  // Only a paused system keeps its time: with duration 5, one paused at 2 s runs 3 s more, while
  // play on a running one starts over.
  if (!paused_) elapsed_ = 0;
  playing_ = true;
  paused_ = false;
}

void ParticleSystem::stop() {
  playing_ = false;
  paused_ = false;
  elapsed_ = 0;
}

void ParticleSystem::pause() {
  if (!playing_) return;
  playing_ = false;
  paused_ = true;
}

void ParticleSystem::clear() {
  emitted_ = 0;
  lastPosition_.reset();
  lastRotation_.reset();
}

void ParticleSystem::emit(int count) { emit(EmitParams{}, count); }

void ParticleSystem::emit(const EmitParams& params, int count) {
  if (count <= 0 || !gameObject().activeInHierarchy()) return;
  emitted_ += count;
  // An emit without a position or rotation keeps the previous one.
  if (params.position) lastPosition_ = params.position;
  if (params.rotation3D) lastRotation_ = params.rotation3D;
}

void ParticleSystem::update() {
  // elapsed_ stands still while looping, so turning looping off later does not count the time
  // already looped.
  if (!playing_ || looping) return;
  elapsed_ += engine().time().deltaTime;
  if (elapsed_ >= duration) stop();
}

}  // namespace vantrel
