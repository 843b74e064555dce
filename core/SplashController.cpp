/*
 * Replaces the current scene with the menu through LoadSplash2, reached from a delayed call or
 * directly through PlayButtonFun. start names that method by string, the same string that reflect
 * registers, so a rename has to change both together.
 */
#include "core/SplashController.h"

#include "platform/content/SceneManager.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Button.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(SplashController)

void SplashController::reflect(TypeBuilder<SplashController>& t) {
  t.field("playButton", &SplashController::playButton);
  t.op("LoadSplash2", &SplashController::LoadSplash2);
  t.op("PlayButtonFun", &SplashController::PlayButtonFun);
  t.op("EnableButton", &SplashController::EnableButton);
}

void SplashController::start() { invoke("LoadSplash2", 10); }

void SplashController::LoadSplash2() { engine().scenes().loadScene("Main Menu", LoadMode::Single); }

void SplashController::PlayButtonFun() { LoadSplash2(); }

void SplashController::EnableButton() {
  if (playButton) playButton->gameObject().setActive(true);
}

}  // namespace vantrel
