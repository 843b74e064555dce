/*
 * Runs full-screen fades as one task at a time. Init, DoFadingDo and FadeCall all go through
 * DoFading, which stops the running task and starts fade; that sets the opposite alpha, waits,
 * steps to the target and reports the end.
 */
#include "cinematics/glue/Fading.h"

#include "core/GameManager.h"
#include "core/ManagerHelper.h"
#include "platform/math/Mathf.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/WidgetGroup.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(Fading)
VANTREL_DEFINE_TYPE(FadeCall)

void Fading::reflect(TypeBuilder<Fading>& t) {
  t.enumType<FadingMode>("FadingMode", {{"FadeOut", 0}, {"FadeIn", 1}});
  t.readOnly<Fading*>("_Instance", [](const Fading& self) { return _Instance.get(self.engine()); });
  t.field("InitFromGameManager", &Fading::InitFromGameManager);
  t.field("Fader", &Fading::Fader);
  t.field("FadeOutOnLoad", &Fading::FadeOutOnLoad);
  t.field("OnFadeEnd", &Fading::OnFadeEnd);
  t.op("Init", &Fading::Init);
  t.op("DoFadingDo", &Fading::DoFadingDo);
}

void Fading::awake() { manager::awake(*this, _Instance, InitFromGameManager, &Fading::Init); }

void Fading::start() { manager::start(*this, InitFromGameManager, &Fading::Init); }

void Fading::Init() {
  if (FadeOutOnLoad) DoFading(FadingMode::FadeOut, 1, 1);
}

void Fading::DoFading(FadingMode Mode, float Speed, float wait) {
  // Comes before the overlay check, so even a call without an overlay ends the running fade. A
  // fade stopped this way never fires OnFadeEnd.
  stopAllTasks();
  if (!Fader) return;
  startTask(fade(Mode, Speed, wait));
}

Task Fading::fade(FadingMode mode, float speed, float wait) {
  const float target = mode == FadingMode::FadeOut ? 0.0f : 1.0f;
  if (Fader) {
    Fader->blocksTouches = true;
    // Starts from the far end whatever the alpha was: a FadeOut that interrupts another fade at
    // 0.3 jumps to 1 and stays there during the wait.
    Fader->setAlpha(1.0f - target);
    Fader->gameObject().setActive(true);
  }
  co_await waitSeconds(wait);
  while (Fader) {
    if (mathf::approximately(Fader->alpha(), target)) {
      Fader->setAlpha(target);
      // Cleared before the event, so that a handler starting a new fade keeps the block that fade
      // sets.
      Fader->blocksTouches = false;
      OnFadeEnd.invoke();
      co_return;
    }
    // The speed must be above 0 or the loop never ends and touches stay blocked; a speed of 2
    // takes about half a second.
    Fader->setAlpha(mathf::moveTowards(Fader->alpha(), target, speed * engine().time().deltaTime));
    co_await nextFrame();
  }
}

void FadeCall::reflect(TypeBuilder<FadeCall>& t) {
  t.field("Mode", &FadeCall::Mode);
  t.field("Speed", &FadeCall::Speed);
  t.field("wait", &FadeCall::wait);
  t.op("Fade", &FadeCall::Fade);
}

void FadeCall::Fade() {
  if (Fading* f = Fading::Instance(engine())) f->DoFading(Mode, Speed, wait);
}

}  // namespace vantrel
