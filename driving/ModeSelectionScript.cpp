/*
 * Turns a pointer release on one of two objects into a stored level number and moves on to the
 * vehicle selection, while escape leads back to the main menu.
 */
#include "driving/ModeSelectionScript.h"

#include "core/PrefKeys.h"
#include "driving/DrivingUtil.h"
#include "platform/content/SceneManager.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(ModeSelectionScript)

void ModeSelectionScript::reflect(TypeBuilder<ModeSelectionScript>& t) {
  t.field("carrerButton", &ModeSelectionScript::carrerButton);
  t.field("freemodeButton", &ModeSelectionScript::freemodeButton);
}

void ModeSelectionScript::update() {
  Engine& e = engine();
  if (GameObject* hit = driving::releasedOn(e, Camera::main(e))) {
    // The hit is known to be non-null here, so an unassigned button can never match.
    if (hit == carrerButton.get()) {
      // Stored before the load is requested, so the next scene can already read the choice.
      PrefKeys::setInt(e.prefs(), PrefKeys::Level, 1);
      e.scenes().loadScene("Vehicle Selection");
    }
    if (hit == freemodeButton.get()) {
      PrefKeys::setInt(e.prefs(), PrefKeys::Level, 0);
      e.scenes().loadScene("Vehicle Selection");
    }
  }
  if (e.input().getKey("escape")) e.scenes().loadScene("Main Menu");
}

}  // namespace vantrel
