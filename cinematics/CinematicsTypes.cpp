/*
 * Registers the glue, object, animator and camera behaviours with the reflection registry, in four
 * groups. The groups run inside the initializer of a function-local static, so the first call does
 * the work and later calls fall straight through. A type added to this layer needs both its header
 * in the include list and its name in one of the groups.
 */
#include "cinematics/CinematicsTypes.h"

#include "cinematics/objects/Align.h"
#include "cinematics/glue/AnimationEventTriggers.h"
#include "cinematics/glue/ButtonEventsAssign.h"
#include "cinematics/glue/ButtonInvoker.h"
#include "cinematics/cameras/CameraFocus.h"
#include "cinematics/cameras/CameraManager.h"
#include "cinematics/cameras/CameraTargetSetPlayer.h"
#include "cinematics/cameras/CameraUpdateChanger.h"
#include "cinematics/objects/CharacterAbility.h"
#include "cinematics/glue/ConditionalTriggerEvents.h"
#include "cinematics/glue/DelayTriggerEvent.h"
#include "cinematics/objects/Destroy.h"
#include "cinematics/objects/DestroyONGAme.h"
#include "cinematics/objects/DestroyTimerController.h"
#include "cinematics/objects/DontDestroy.h"
#include "cinematics/glue/EventTriggers.h"
#include "cinematics/glue/EventTriggersDelay.h"
#include "cinematics/glue/Fading.h"
#include "cinematics/objects/ItweenScaling.h"
#include "cinematics/glue/LookAtTrigger.h"
#include "cinematics/glue/MakeChildEvent.h"
#include "cinematics/objects/MarkerBehaviours.h"
#include "cinematics/objects/MinMax.h"
#include "cinematics/objects/ObjectRotation.h"
#include "cinematics/objects/RagDoll.h"
#include "cinematics/objects/RotateAround.h"
#include "cinematics/objects/SkinMeshToMesh.h"
#include "cinematics/glue/TriggerEvents.h"
#include "cinematics/objects/m_AnimatorExitBool.h"
#include "cinematics/objects/m_AnimatorSetBool.h"
#include "cinematics/objects/poses.h"
#include "cinematics/objects/rotate_me.h"
#include "platform/reflect/Reflect.h"

namespace vantrel {

void registerCinematicsTypes() {
  // The language runs this initializer once, even if several threads arrive together. Should a
  // registration throw, the static counts as uninitialized and the next call starts again from the
  // first group.
  static const bool registered = [] {
    // AnimationEvents and FadeCall have no header of their own name in the include list; their
    // declarations come in through the other headers.
    registerTypes<ConditionalTriggerEvents, TriggerEvents, ButtonEventsAssign, ButtonInvoker, EventTriggers,
                  EventTriggersDelay, DelayTriggerEvent, LookAtTrigger, MakeChildEvent, AnimationEvents,
                  AnimationEventTriggers, Fading, FadeCall>();
    // Swiming, GizmoVisualizer and PEDestoryTimed likewise arrive through headers with other
    // names, so removing an include that seems unneeded can break this list.
    registerTypes<MinMax, CharacterAbility, Swiming, Align, poses, RagDoll, SkinMeshToMesh, DestroyTimerController,
                  DestroyONGAme, Destroy, ObjectRotation, rotate_me, RotateAround, ItweenScaling, DontDestroy,
                  GizmoVisualizer, PEDestoryTimed>();
    registerTypes<m_AnimatorSetBool, m_AnimatorExitBool>();
    registerTypes<CameraManager, CameraFocus, CameraTargetSetPlayer, CameraUpdateChanger>();
    // The value carries no result; it only gives the static something to hold.
    return true;
  }();
  (void)registered;
}

}  // namespace vantrel
