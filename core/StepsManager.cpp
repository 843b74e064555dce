/*
 * Turns a foot's landing into a footprint, dust or a splash, and a sound. EnterStep starts the
 * cooldown that all feet share, swaps template emitters for live copies, then casts rays down from
 * the foot. The surface that is hit picks both the emitters and the clip list. A task clears the
 * cooldown flag, so onEnable has to clear it when that task was stopped early.
 */
#include "core/StepsManager.h"

#include "core/StepTrigger.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Instantiate.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(StepsManager)

void StepsManager::reflect(TypeBuilder<StepsManager>& t) {
  // These numbers mirror the values of SoundType and have to change together with them.
  t.enumType<SoundType>("SoundType", {{"TwoDimensionSound", 0}, {"ThreeDimensionSound", 1}});
  t.field("Tracks", &StepsManager::Tracks);
  t.field("Dust", &StepsManager::Dust);
  t.field("WaterSplash", &StepsManager::WaterSplash);
  t.field("StepsVolume", &StepsManager::StepsVolume);
  t.field("DustParticles", &StepsManager::DustParticles);
  t.field("GroundLayer", &StepsManager::GroundLayer);
  t.field("WaterMask", &StepsManager::WaterMask);
  t.field("Scale", &StepsManager::Scale);
  t.field("clips", &StepsManager::clips);
  t.field("WaterClips", &StepsManager::WaterClips);
  t.field("trackOffset", &StepsManager::trackOffset);
  t.privateField("waitrack", &StepsManager::waitrack);
  t.field("active", &StepsManager::active);
  t.op("EnableSteps", &StepsManager::EnableSteps);
}

Task StepsManager::cooldown(float wait) {
  waitrack = true;
  co_await waitSeconds(wait);
  waitrack = false;
}

// Hiding the character stops its tasks, the cooldown's included, which would leave the
// cooldown flag set for good and the character silent. The cooldown ends when the
// character is shown again.
void StepsManager::onEnable() {
  // A cooldown whose task still runs is left alone, so enabling the character does not cut it
  // short.
  if (waitrack && !engine().taskRunning(cooldownTask)) waitrack = false;
}

void StepsManager::makeLive(Ref<ParticleSystem>& emitter, bool scaled) {
  // A reference that already points at a live emitter is kept, so later steps reuse the copy made
  // by the first one.
  if (!emitter || emitter->gameObject().activeInHierarchy()) return;
  GameObject* copy = instantiate(emitter->gameObject(), &transform());
  if (scaled) copy->transform().setLocalScale(Scale);
  emitter = copy->getComponent<ParticleSystem>();
}

void StepsManager::EnterStep(StepTrigger& foot, float wait) {
  if (waitrack) return;
  // The cooldown starts before the checks below, so a step that shows nothing (effects off, foot
  // already has its track, no surface hit) still holds back the other feet.
  cooldownTask = startTask(cooldown(wait));
  makeLive(Tracks, true);
  makeLive(Dust, true);
  makeLive(WaterSplash, false);
  if (!active || foot.HasTrack()) return;

  const Transform& ft = foot.transform();
  const Vector3 f = ft.position();
  // Down is the character's own, so the rays tilt with it.
  const Vector3 down = -transform().up();
  Physics& physics = Physics::of(engine());
  const std::vector<Ref<AudioClip>>* sounds = nullptr;
  // Ground wins where both surfaces are within one unit of the foot; water is tried only after the
  // ground ray misses.
  if (auto hit = physics.raycast(f, down, 1.0f, GroundLayer)) {
    const Vector3 at(f.x, hit->point.y + trackOffset, f.z);
    // The foot's sole laid onto the surface: its backward axis turned onto the normal.
    const Quaternion lay = Quaternion::fromToRotation(-ft.forward(), hit->normal) * ft.rotation();
    if (Tracks) {
      EmitParams p;
      p.position = at;
      p.rotation3D = lay.eulerAngles();
      Tracks->emit(p, 1);
    }
    if (Dust) {
      Dust->transform().setPositionAndRotation(at, lay);
      Dust->transform().rotate({-90, 0, 0});
      Dust->emit(DustParticles);
    }
    sounds = &clips;
  } else if (auto water = physics.raycast(f, down, 1.0f, WaterMask)) {
    if (WaterSplash) {
      WaterSplash->transform().setPosition({f.x, water->point.y + trackOffset, f.z});
      WaterSplash->emit(DustParticles);
    }
    sounds = &WaterClips;
  } else {
    return;
  }
  if (foot.StepAudio && !sounds->empty()) {
    const int n = static_cast<int>(sounds->size());
    // The upper bound has to be exclusive: with three clips the index may be 0, 1 or 2.
    foot.StepAudio->clip = (*sounds)[static_cast<size_t>(engine().random().range(0, n))];
    foot.StepAudio->play();
  }
}

}  // namespace vantrel
