#include "platform/render/ImageEffectTypes.h"

#include "platform/reflect/Reflect.h"
#include "platform/render/ImageEffects.h"

namespace vantrel {

// Called from registerEngineTypes(), which lets it run just once.
void registerImageEffectTypes() { registerTypes<ImageEffects>(); }

}  // namespace vantrel
