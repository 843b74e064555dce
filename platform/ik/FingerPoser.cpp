/*
 * Walks the pose hierarchy and this object's hierarchy in parallel, pairing children by name level
 * by level. Only local rotations are blended, so bone positions stay as animated.
 */
#include "platform/ik/FingerPoser.h"

#include "platform/reflect/Reflect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(FingerPoser)

void FingerPoser::reflect(TypeBuilder<FingerPoser>& t) {
  t.field("poseRoot", &FingerPoser::poseRoot);
  t.field("weight", &FingerPoser::weight);
}

namespace {

// A source bone without a same-named partner is skipped with everything below it; among partners
// of equal name the first takes the pose.
void copyPose(Transform& to, const Transform& from, float w) {
  for (Transform* src : from.children())
    for (Transform* dst : to.children())
      if (dst->gameObject().name() == src->gameObject().name()) {
        dst->setLocalRotation(Quaternion::slerp(dst->localRotation(), src->localRotation(), w));
        copyPose(*dst, *src, w);
        break;
      }
}

}  // namespace

void FingerPoser::lateUpdate() {
  if (Transform* src = poseRoot.get()) copyPose(transform(), *src, weight);
}

}  // namespace vantrel
