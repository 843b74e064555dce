/*
 * Passes the five character-action components to the type registry.
 */
#include "characters/actions/ActionTypes.h"

#include "characters/actions/ActionTrigger.h"
#include "characters/actions/HumanoidBehavior.h"
#include "characters/actions/LookAtIKHandler.h"
#include "characters/actions/StateIK.h"
#include "characters/actions/TransformPositionLerp.h"
#include "platform/reflect/Reflect.h"

namespace vantrel {

void registerCharacterActionTypes() {
  // No static flag guards this, unlike registerCharactersTypes, so the registration runs on each
  // call.
  registerTypes<HumanoidBehavior, ActionTrigger, StateIK, TransformPositionLerp, LookAtIKHandler>();
}

}  // namespace vantrel
