/*
 * On a pointer press, casts a ray from the HUD camera and compares the object it hits with three
 * buttons, which load a scene or hand control back to the HUD script.
 */
#include "driving/PauseMenuScript.h"

#include "core/PrefKeys.h"
#include "driving/DrivingUtil.h"
#include "driving/HudCameraScript.h"
#include "platform/content/SceneManager.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(PauseMenuScript)

void PauseMenuScript::reflect(TypeBuilder<PauseMenuScript>& t) {
  t.field("HudCamera", &PauseMenuScript::HudCamera);
  t.field("hudScript", &PauseMenuScript::hudScript);
  t.field("mainMenuButton", &PauseMenuScript::mainMenuButton);
  t.field("restartButton", &PauseMenuScript::restartButton);
  t.field("resumeButton", &PauseMenuScript::resumeButton);
}

void PauseMenuScript::start() {
  // Looked up on the camera's own object, replacing any value the scene gave this field.
  hudScript = HudCamera ? HudCamera->getComponent<HudCameraScript>() : nullptr;
}

void PauseMenuScript::update() {
  Engine& e = engine();
  if (!e.input().pointerDown()) return;
  GameObject* hit = driving::hitObject(driving::rayFromCamera(HudCamera.get(), e.input().pointerPosition()));
  // Without this return, a miss would equal an unassigned button, since both are null, and trigger
  // its action.
  if (!hit) return;
  if (hit == mainMenuButton.get()) e.scenes().loadScene("Main Menu");
  // The scene name is built from the stored number: 3 loads "Level3".
  if (hit == restartButton.get())
    e.scenes().loadScene("Level" + std::to_string(PrefKeys::getInt(e.prefs(), PrefKeys::Level)));
  if (hit == resumeButton.get() && hudScript) hudScript->resumeFunction();
}

}  // namespace vantrel
