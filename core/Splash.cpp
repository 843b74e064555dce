/*
 * Runs one task from scene start; without a LoadScreen the scene change is skipped, but the sleep
 * setting is still applied after the wait.
 */
#include "core/Splash.h"

#include "core/LoadScreen.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(Splash)

void Splash::reflect(TypeBuilder<Splash>&) {}

void Splash::start() { startTask(SplashRoutine()); }

Task Splash::SplashRoutine() {
  co_await waitSeconds(8);
  if (LoadScreen* screen = LoadScreen::Instance(engine())) screen->LoadScene("Main Menu");
  engine().app().setSleepTimeout(AppServices::kSleepNever);
}

}  // namespace vantrel
