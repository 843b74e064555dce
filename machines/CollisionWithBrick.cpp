/*
 * Counts tagged bricks that enter the trigger, flattens them, and swaps the loose rocks for the
 * road once enough are counted. The road is hidden at start.
 */
#include "machines/CollisionWithBrick.h"

#include "platform/physics/Collider.h"
#include "platform/reflect/Reflect.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(CollisionWithBrick)

void CollisionWithBrick::reflect(TypeBuilder<CollisionWithBrick>& t) {
  t.field("count", &CollisionWithBrick::count);
  t.field("rocksCount", &CollisionWithBrick::rocksCount);
  t.field("rocks", &CollisionWithBrick::rocks);
  t.field("road", &CollisionWithBrick::road);
  t.field("isRoadActive", &CollisionWithBrick::isRoadActive);
}

void CollisionWithBrick::start() {
  if (GameObject* r = road.get()) r->setActive(false);
}

void CollisionWithBrick::onTriggerEnter(Collider& other) {
  GameObject& brick = other.gameObject();
  if (!brick.compareTag("Bricks Collider")) return;
  ++count;
  // A brick with a zero or negative Z scale is counted but keeps its shape and its collider.
  if (brick.transform().localScale().z > 0) {
    if (auto* box = brick.getComponent<BoxCollider>()) box->setEnabled(false);
    brick.transform().setLocalScale({40, 20, 1});
  }
  // With rocksCount 3 the third brick passes; later ones pass too and repeat the same settings.
  if (count < rocksCount) return;
  for (const Ref<GameObject>& rock : rocks) {
    GameObject* r = rock.get();
    // Each entry must be set: an empty one ends the call before the road appears.
    if (!r) return;
    r->setActive(false);
  }
  GameObject* r = road.get();
  if (!r) return;
  r->setActive(true);
  isRoadActive = true;
}

}  // namespace vantrel
