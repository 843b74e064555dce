/*
 * Reacts to objects entering a trigger zone, told apart by their tag. The start method finds the
 * excavator and the HUD by name, and the trigger handler uses those references later. Tar runs
 * dumpTar, a chain of scene changes that ends at the first missing object, while sand only touches
 * the HUD script's truck load and end flag.
 */
#include "machines/TarCollision.h"

#include "driving/HudCameraScript.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(TarCollision)

void TarCollision::reflect(TypeBuilder<TarCollision>& t) {
  t.field("Tar", &TarCollision::Tar);
  t.field("TarOnTruck", &TarCollision::TarOnTruck);
  t.field("hudCameraObj", &TarCollision::hudCameraObj);
  t.field("hudScript", &TarCollision::hudScript);
  t.privateField("excavator", &TarCollision::excavator);
}

// The lookups replace whatever the scene put in excavator and hudCameraObj. hudScript keeps its
// scene value when no HUD object is found.
void TarCollision::start() {
  excavator = engine().find("crane_4 new");
  hudCameraObj = engine().find("Hud Camera");
  if (GameObject* hud = hudCameraObj.get()) hudScript = hud->getComponent<HudCameraScript>();
}

void TarCollision::onTriggerEnter(Collider& other) {
  engine().log().log("TAR");
  GameObject& arriving = other.gameObject();
  if (arriving.compareTag("tar")) {
    dumpTar();
  } else if (arriving.compareTag("MudDetection")) {
    HudCameraScript* hud = hudScript.get();
    if (!hud) return;
    GameObject* sand = hud->sandinTruck.get();
    // Without a sand object the end position is not marked either, since the flag is set only
    // after the sand shows.
    if (!sand) return;
    sand->setActive(true);
    hud->endPosition = true;
  }
}

// Each step needs what it names; a missing one ends the handler there, the steps before it
// having taken effect.
void TarCollision::dumpTar() {
  Engine& e = engine();
  e.app().vibrate();
  e.log().log("TARA");
  GameObject* parkings = e.find("Parkings");
  if (!parkings) return;
  Transform* third = parkings->transform().child(2);
  if (!third) return;
  third->gameObject().setActive(true);
  GameObject* tar = Tar.get();
  if (!tar) return;
  tar->setActive(true);
  GameObject* crane = excavator.get();
  if (!crane) return;
  RigidBody* body = crane->getComponent<RigidBody>();
  if (!body) return;
  body->isKinematic = false;
  // A missing button ends the whole chain, so the sound, arm pose and camera steps below are not
  // reached; buttons earlier in the list are already hidden.
  for (const char* name : {"Left Button", "Right Button", "Up Button", "Down Button"}) {
    GameObject* button = e.find(name);
    if (!button) return;
    button->setActive(false);
  }
  HudCameraScript* hud = hudScript.get();
  if (!hud) return;
  GameObject* sound = hud->excavatorSOund.get();
  if (!sound) return;
  sound->setActive(false);
  // Angles are in degrees and relative to each joint's parent, so 355 on the boom is the same turn
  // as -5, and the order in which the joints are set does not affect the final pose.
  const std::pair<const char*, Vector3> pose[] = {
      {"Cab", {0, 0, 0}}, {"Boom", {355, 0, 0}}, {"Dipper", {11, 0, 0}}, {"Bucket", {30, 0, 0}}};
  for (const auto& [name, angles] : pose) {
    GameObject* joint = e.find(name);
    if (!joint) return;
    joint->transform().setLocalEulerAngles(angles);
  }
  hud->cameraPosition = 1;
  hud->switchCameraFunction();
  GameObject* controlsSound = e.find("Excvator Controls Sound");
  if (!controlsSound) return;
  controlsSound->setActive(false);
}

}  // namespace vantrel
