#pragma once
#include <optional>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace vantrel {

// Overrides for one emission; what is not given comes from the emitter's own settings.
struct EmitParams {
  std::optional<Vector3> position;    // world position of the particles
  std::optional<Vector3> rotation3D;  // Euler angles of the particles
};

// A particle emitter. Headless runs keep its state: whether it plays and how many
// particles it has emitted by explicit emits. A non-looping system stops playing after
// `duration` seconds of game time. Emits on an inactive object are ignored.
class ParticleSystem : public Behaviour {
  VANTREL_TYPE(ParticleSystem, Behaviour)
 public:
  bool playOnAwake = true;
  bool looping = true;
  float duration = 5;
  // How the window draws the particles: camera-facing squares of startSize metres in
  // startColor, living startLifetime seconds, leaving the emitter upwards (its local +Y,
  // spread over spreadAngle degrees) at startSpeed, pulled by gravityModifier times 9.81,
  // fading out over their life. While playing, rateOverTime particles a second come out.
  Color startColor{0.55f, 0.50f, 0.44f, 0.8f};
  float startSize = 0.5f;
  float startLifetime = 1.5f;
  float startSpeed = 1.5f;
  float spreadAngle = 25;
  float gravityModifier = 0;
  float rateOverTime = 10;

  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  int emittedCount() const { return emitted_; }
  // Where and how the last explicitly placed particle was emitted.
  std::optional<Vector3> lastEmitPosition() const { return lastPosition_; }
  std::optional<Vector3> lastEmitRotation() const { return lastRotation_; }

  void play();
  void stop();
  void pause();
  void clear();  // forgets the emitted particles
  void emit(int count);
  void emit(const EmitParams& params, int count);

  void Play() { play(); }
  void Stop() { stop(); }
  void Pause() { pause(); }
  void Clear() { clear(); }
  void Emit(int count) { emit(count); }

  void onEnable() override;
  void update() override;

 private:
  bool playing_ = false;
  bool paused_ = false;
  float elapsed_ = 0;
  int emitted_ = 0;
  std::optional<Vector3> lastPosition_, lastRotation_;
};

}  // namespace vantrel
