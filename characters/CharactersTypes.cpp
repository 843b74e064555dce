/*
 * Hands seven reflected character types to the type registry.
 */
#include "characters/CharactersTypes.h"

#include "characters/AIController.h"
#include "characters/CharacterController.h"
#include "characters/Curve.h"
#include "characters/Grounder.h"
#include "characters/PathManager.h"
#include "characters/PathTarget.h"
#include "platform/reflect/Reflect.h"

namespace vantrel {

void registerCharactersTypes() {
  // The static initialiser runs on the first call only, and the comma expression gives it a bool
  // to store.
  static const bool registered =
      (registerTypes<Grounder, CharacterController, AIController, PathManager, PathTarget, PathFollow, Curve>(), true);
  (void)registered;
}

}  // namespace vantrel
