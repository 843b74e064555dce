#include "characters/CharactersTypes.h"

#include "characters/Curve.h"
#include "characters/PathManager.h"
#include "characters/PathTarget.h"
#include "platform/reflect/Reflect.h"

namespace vantrel {

void registerCharactersTypes() { registerTypes<PathManager, PathTarget, PathFollow, Curve>(); }

}  // namespace vantrel
