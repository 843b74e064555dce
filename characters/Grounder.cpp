/*
 * Finds the ground under a root and eases the root onto it. Grounded casts one ray per offset,
 * averages the heights and moves the root part of the way, so repeated calls settle it.
 * ensureLoaded has to come first when the offsets live in the settings file.
 */
#include "characters/Grounder.h"

#include "core/QorMethods.h"
#include "platform/assets/AssetFile.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(Grounder)

void Grounder::reflect(TypeBuilder<Grounder>& t) {
  t.field("HandleRotation", &Grounder::HandleRotation);
  t.field("PositionSpeed", &Grounder::PositionSpeed);
  t.field("RotationSpeed", &Grounder::RotationSpeed);
  t.field("GroundCheckOffset", &Grounder::GroundCheckOffset);
  t.field("Debuging", &Grounder::Debuging);
}

void Grounder::ensureLoaded(Engine& engine) {
  if (loadTried_) return;
  // Set before reading, so a missing file is not looked for again.
  loadTried_ = true;
  loadAssetFile(engine, *this, "grounders");
}

bool Grounder::Grounded(Transform& root, float checkDistance, float checkOffset, int groundMask,
                        const Component*) const {
  Engine& engine = root.engine();
  Physics& physics = Physics::of(engine);
  const Vector3 rootPos = root.position();
  const Quaternion rootRot = root.rotation();
  float heightSum = rootPos.y;
  Vector3 normalSum;
  bool hit = false;
  for (const Vector3& offset : GroundCheckOffset) {
    const Vector3 origin = rootPos + Vector3(0, checkDistance, 0) + rootRot * offset;
    if (auto h = physics.raycast(origin, Vector3::down(), checkDistance + checkOffset, groundMask, false)) {
      heightSum += h->point.y;
      normalSum = normalSum + h->normal;
      hit = true;
    } else {
      // A miss counts as the root's own height, keeping the divisor fixed: root at 1 and two of
      // four rays hitting at 1.2 give 5.4 / 5 = 1.08.
      heightSum += rootPos.y;
    }
  }
  // An empty offset list also leaves here, before the division by its size.
  if (!hit) return false;
  const float dt = engine.time().deltaTime;
  const float average = heightSum / static_cast<float>(GroundCheckOffset.size() + 1);
  root.setPosition(Vector3(rootPos.x, QorMethods::Damp(rootPos.y, average, PositionSpeed, dt), rootPos.z));
  if (HandleRotation) {
    const Vector3 normal = normalSum / static_cast<float>(GroundCheckOffset.size());
    const Quaternion tilt = Quaternion::fromToRotation(root.up(), normal) * rootRot;
    root.setRotation(Quaternion::slerp(rootRot, tilt, RotationSpeed * dt));
  }
  return true;
}

}  // namespace vantrel
