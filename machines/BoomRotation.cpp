/*
 * Moves three joints per held frame, each by its speed times dt and then through a snap near the
 * end it is heading for. Both directions share this pattern but differ in joint order, and only
 * the first joint's turn can start the sound.
 */
#include "machines/BoomRotation.h"

#include "platform/reflect/Reflect.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(BoomRotation)
VANTREL_DEFINE_TYPE(BucketRotation)

namespace {
// A template, because the two controls declare these fields separately and share no base that has
// them.
template <class T>
void armFields(TypeBuilder<T>& t) {
  t.field("Boom", &T::Boom);
  t.field("dipper", &T::dipper);
  t.field("bucket", &T::bucket);
}
}  // namespace

void BoomRotation::reflect(TypeBuilder<BoomRotation>& t) { armFields(t); }
void BucketRotation::reflect(TypeBuilder<BucketRotation>& t) { armFields(t); }

// Arm up. The rows run in order, each on the angle current at that moment; a missing joint
// stops the frame's work there.
void BoomRotation::hold(float dt) {
  GameObject* boom = Boom.get();
  if (!boom) return;
  if (arm::turnWithin(*boom, 30, 340, -15 * dt, 340)) soundOn();
  arm::snapWithin(*boom, 337, 343, 341);
  GameObject* bkt = bucket.get();
  if (!bkt) return;
  // The bucket turns at 25 degrees per second, against 15 for the boom and dipper.
  arm::turnWithin(*bkt, 70, 300, -25 * dt, 300);
  arm::snapWithin(*bkt, 297, 303, 301);
  GameObject* dip = dipper.get();
  if (!dip) return;
  arm::turnWithin(*dip, 30, 290, -15 * dt, 290);
  arm::snapWithin(*dip, 287, 293, 291);
}

// Arm down.
void BucketRotation::hold(float dt) {
  // The bucket leads here, so without it neither boom nor dipper moves.
  GameObject* bkt = bucket.get();
  if (!bkt) return;
  if (arm::turnWithin(*bkt, 70, 300, 25 * dt, 71.5f)) soundOn();
  arm::snapWithin(*bkt, 70, 73, 69);
  GameObject* boom = Boom.get();
  if (!boom) return;
  arm::turnWithin(*boom, 30, 340, 15 * dt, 31.5f);
  arm::snapWithin(*boom, 30, 33, 29);
  GameObject* dip = dipper.get();
  if (!dip) return;
  arm::turnWithin(*dip, 30, 290, 15 * dt, 31.5f);
  arm::snapWithin(*dip, 30, 33, 29);
}

}  // namespace vantrel
