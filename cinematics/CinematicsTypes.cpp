#include "cinematics/CinematicsTypes.h"

#include "cinematics/Align.h"
#include "cinematics/AnimationEventTriggers.h"
#include "cinematics/ButtonEventsAssign.h"
#include "cinematics/ButtonInvoker.h"
#include "cinematics/CameraFocus.h"
#include "cinematics/CameraManager.h"
#include "cinematics/CameraTargetSetPlayer.h"
#include "cinematics/CameraUpdateChanger.h"
#include "cinematics/CharacterAbility.h"
#include "cinematics/ConditionalTriggerEvents.h"
#include "cinematics/DelayTriggerEvent.h"
#include "cinematics/Destroy.h"
#include "cinematics/DestroyONGAme.h"
#include "cinematics/DestroyTimerController.h"
#include "cinematics/DontDestroy.h"
#include "cinematics/EventTriggers.h"
#include "cinematics/EventTriggersDelay.h"
#include "cinematics/Fading.h"
#include "cinematics/ItweenScaling.h"
#include "cinematics/LookAtTrigger.h"
#include "cinematics/MakeChildEvent.h"
#include "cinematics/MarkerBehaviours.h"
#include "cinematics/MinMax.h"
#include "cinematics/ObjectRotation.h"
#include "cinematics/RagDoll.h"
#include "cinematics/RotateAround.h"
#include "cinematics/SkinMeshToMesh.h"
#include "cinematics/TriggerEvents.h"
#include "cinematics/m_AnimatorExitBool.h"
#include "cinematics/m_AnimatorSetBool.h"
#include "cinematics/poses.h"
#include "cinematics/rotate_me.h"
#include "platform/reflect/Reflect.h"

namespace vantrel {

void registerCinematicsTypes() {
  static const bool registered = [] {
    registerTypes<ConditionalTriggerEvents, TriggerEvents, ButtonEventsAssign, ButtonInvoker, EventTriggers,
                  EventTriggersDelay, DelayTriggerEvent, LookAtTrigger, MakeChildEvent, AnimationEvents,
                  AnimationEventTriggers, Fading, FadeCall>();
    registerTypes<MinMax, CharacterAbility, Swiming, Align, poses, RagDoll, SkinMeshToMesh, DestroyTimerController,
                  DestroyONGAme, Destroy, ObjectRotation, rotate_me, RotateAround, ItweenScaling, DontDestroy,
                  GizmoVisualizer, PEDestoryTimed>();
    registerTypes<m_AnimatorSetBool, m_AnimatorExitBool>();
    registerTypes<CameraManager, CameraFocus, CameraTargetSetPlayer, CameraUpdateChanger>();
    return true;
  }();
  (void)registered;
}

}  // namespace vantrel
