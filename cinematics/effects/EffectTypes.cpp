/*
 * Passes the six screen effect component types to reflection in one call; a new effect needs its
 * header and an entry here.
 */
#include "cinematics/effects/EffectTypes.h"

#include "cinematics/effects/ColorGrading.h"
#include "cinematics/effects/CursorLockHide.h"
#include "cinematics/effects/Multires.h"
#include "cinematics/effects/RadialBlur.h"
#include "cinematics/effects/ScreenEffectsRelay.h"
#include "platform/reflect/Reflect.h"

namespace vantrel {

void registerScreenEffectTypes() {
  registerTypes<ColorGrading, RadialBlur, Multires, MultiresolutionObject, CursorLockHide, ScreenEffectsRelay>();
}

}  // namespace vantrel
