/*
 * Hands the four camera behaviours to the reflection registry in a single call, with no guard of
 * its own against being run twice.
 */
#include "cinematics/CameraTypes.h"

#include "cinematics/CameraFocus.h"
#include "cinematics/CameraManager.h"
#include "cinematics/CameraTargetSetPlayer.h"
#include "cinematics/CameraUpdateChanger.h"
#include "platform/reflect/Reflect.h"

namespace vantrel {

void registerCameraTypes() {
  registerTypes<CameraManager, CameraFocus, CameraTargetSetPlayer, CameraUpdateChanger>();
}

}  // namespace vantrel
