/*
 * Answers a load's arrival in the truck's volume with a fixed chain: HUD bar, volume off, delivery
 * objects on, preference stored, panel moved. A missing reference ends the chain at that point, so
 * the steps before it stand and those after it do not happen. The HUD script is looked up once, at
 * start.
 */
#include "machines/CollisionWithTruck.h"

#include "core/PrefKeys.h"
#include "driving/DrivingUtil.h"
#include "driving/HudCameraScript.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(CollisionWithTruck)

void CollisionWithTruck::reflect(TypeBuilder<CollisionWithTruck>& t) {
  t.field("hudCameraObj", &CollisionWithTruck::hudCameraObj);
  t.field("hudScript", &CollisionWithTruck::hudScript);
  t.field("collider", &CollisionWithTruck::collider);
  t.field("endPoint", &CollisionWithTruck::endPoint);
  t.field("Luggage", &CollisionWithTruck::Luggage);
  t.field("path", &CollisionWithTruck::path);
  t.field("objectiveDialog3", &CollisionWithTruck::objectiveDialog3);
}

void CollisionWithTruck::start() {
  hudCameraObj = engine().find("Hud Camera");
  // Without the HUD object, hudScript keeps the value the scene gave it.
  if (GameObject* hud = hudCameraObj.get()) hudScript = hud->getComponent<HudCameraScript>();
}

void CollisionWithTruck::onTriggerEnter(Collider& other) {
  if (!other.gameObject().compareTag("Bricks Collider")) return;
  engine().log().log("Bricks are Colliding");
  HudCameraScript* hud = hudScript.get();
  if (!hud) return;
  hud->showObjectiveBar();
  GameObject* loadVolume = collider.get();
  if (!loadVolume) return;
  loadVolume->setActive(false);
  // Order matters: an unset entry leaves the later ones untouched and VehicleSwitch unwritten.
  for (const Ref<GameObject>* obj : {&endPoint, &Luggage, &path}) {
    GameObject* o = obj->get();
    if (!o) return;
    o->setActive(true);
  }
  PrefStore& prefs = engine().prefs();
  PrefKeys::setInt(prefs, PrefKeys::VehicleSwitch, 1);
  if (PrefKeys::getInt(prefs, PrefKeys::Level) != 1) return;
  GameObject* panel = objectiveDialog3.get();
  if (!panel) return;
  // Both moves are requested in this one call and kept apart by their delays of 5 and 10 seconds.
  driving::moveAxis(panel, 'x', 0, 1, 5, EaseType::easeOutBack);
  driving::moveAxis(panel, 'x', -8, 1, 10, EaseType::easeInBack);
}

}  // namespace vantrel
