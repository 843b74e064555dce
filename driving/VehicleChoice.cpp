/*
 * Replaces the level's placed vehicle while the scene wakes. awake asks chosen for a number,
 * builds that prefab, then hands over name, tag, extra children and edge recovery before
 * redirecting the references held by the HUD, the wheel and the follow camera. The placed vehicle
 * is read throughout, so it is destroyed only at the end; if the prefab cannot be loaded or built,
 * the level keeps its own vehicle.
 */
#include "driving/VehicleChoice.h"

#include <algorithm>

#include "core/PrefKeys.h"
#include "driving/EdgeRecovery.h"
#include "driving/HudCameraScript.h"
#include "driving/Rotation.h"
#include "driving/SmoothFollowScript.h"
#include "driving/SpeedNeedle.h"
#include "platform/assets/Assets.h"
#include "platform/content/SceneLoader.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(VehicleChoice)

void VehicleChoice::reflect(TypeBuilder<VehicleChoice>& t) {
  using V = VehicleChoice;
  t.field("vehicles", &V::vehicles);
  t.field("levelVehicle", &V::levelVehicle);
  t.field("vehicle", &V::vehicle);
  t.field("hud", &V::hud);
  t.field("steering", &V::steering);
  t.field("follow", &V::follow);
}

namespace {
const PrefKey* ownershipKey(int vehicle) {
  switch (vehicle) {
    case 1: return &PrefKeys::Vehicle1;
    case 2: return &PrefKeys::Vehicle2;
    case 3: return &PrefKeys::Vehicle3;
    case 4: return &PrefKeys::Vehicle4;
    default: return nullptr;
  }
}

GameObject* childNamed(GameObject& root, const std::string& name) {
  Transform* c = root.transform().find(name);
  return c ? &c->gameObject() : nullptr;
}
}  // namespace

int VehicleChoice::chosen() const {
  PrefStore& p = engine().prefs();
  if (!p.hasKey(PrefKeys::SelectedVehicle.str())) return 0;
  const int pick = PrefKeys::getInt(p, PrefKeys::SelectedVehicle);
  const PrefKey* owned = ownershipKey(pick);
  // A number outside 1 to 4, or one beyond the list (4 with three prefabs), falls back to vehicle
  // 1 before its ownership is read.
  if (!owned || pick > static_cast<int>(vehicles.size())) return 1;
  if (pick != 1 && PrefKeys::getInt(p, *owned) != 1) return 1;
  return pick;
}

void VehicleChoice::awake() {
  Engine& e = engine();
  const int pick = chosen();
  GameObject* placed = vehicle.get();
  // The empty check matters because chosen can return 1 even for an empty list, and pick - 1 would
  // then index nothing.
  if (pick == 0 || pick == levelVehicle || !placed || vehicles.empty()) return;
  const std::string& prefabName = vehicles[static_cast<size_t>(pick - 1)];
  std::string error;
  Prefab* prefab = e.assets().prefab(prefabName, &error);
  if (!prefab) {
    e.log().log("VehicleChoice: no vehicle prefab '" + prefabName + "'");
    return;
  }
  Transform& at = placed->transform();
  GameObject* picked = SceneLoader::instantiate(e, *prefab, at.position(), at.rotation(), at.parent(), &error);
  if (!picked) {
    e.log().log("VehicleChoice: " + error);
    return;
  }
  // A copy, because the placed vehicle is renamed before the name is given to the picked one.
  const std::string name = placed->name();
  placed->setName(name + " (level)");
  placed->setActive(false);
  picked->setName(name);
  picked->setTag(placed->tag());

  // The level's own additions to its vehicle (children the picked one lacks) go with the
  // vehicle, so whatever refers to them keeps working.
  std::vector<Transform*> extras;
  // Collected first and moved afterwards, because setParent changes the child list this loop
  // walks.
  for (Transform* c : placed->transform().children())
    if (!childNamed(*picked, c->gameObject().name())) extras.push_back(c);
  for (Transform* c : extras) c->setParent(&picked->transform(), false);
  // So does the level's recovery from the world's edge, with its checkpoints.
  if (const EdgeRecovery* recovery = placed->getComponent<EdgeRecovery>()) {
    auto* kept = picked->addComponent<EdgeRecovery>();
    kept->checkpoints = recovery->checkpoints;
    kept->fallHeight = recovery->fallHeight;
    kept->standHeight = recovery->standHeight;
  }

  auto swap = [&](Ref<GameObject>& ref, GameObject* to) {
    if (ref.get() == placed) ref = to;
  };
  // Redirects a reference to a child of the placed vehicle to the child of the same name on the
  // picked one. Extras moved above no longer sit under placed, so references to them pass through
  // unchanged.
  auto swapChild = [&](Ref<GameObject>& ref) {
    GameObject* old = ref.get();
    if (!old || old == placed || !old->transform().isChildOf(&placed->transform())) return;
    if (GameObject* now = childNamed(*picked, old->name())) ref = now;
  };
  if (HudCameraScript* h = hud.get()) {
    for (auto& v : h->Vehicels) swap(v, picked);
    for (auto& c : h->InSideCameras) swapChild(c);
    // the speedometer reads the driven vehicle's speed
    for (SpeedNeedle* n : h->gameObject().getComponentsInChildren<SpeedNeedle>(true)) swap(n->vehicle, picked);
  }
  if (Rotation* r = steering.get()) {
    // Rotation copies Vehicle1 into Vehicle on its updates while the stored vehicle is 1, so
    // changing Vehicle alone would not last.
    swap(r->Vehicle1, picked);
    swap(r->Vehicle, picked);
  }
  if (SmoothFollowScript* f = follow.get())
    for (auto& t : f->followTargets) swapChild(t);
  e.log().log("Vehicle chosen in the shop: " + prefabName);
  e.destroy(placed);
}

}  // namespace vantrel
