/*
 * Registers the effector record together with the components, so one call makes the whole set
 * known to reflection.
 */
#include "platform/ik/IKTypes.h"

#include "platform/ik/BodyIK.h"
#include "platform/ik/FingerPoser.h"
#include "platform/ik/FootGrounderIK.h"
#include "platform/ik/HeadLookIK.h"
#include "platform/reflect/Reflect.h"

namespace vantrel {

void registerIKTypes() { registerTypes<IKEffector, BodyIK, HeadLookIK, FootGrounderIK, FingerPoser>(); }

}  // namespace vantrel
