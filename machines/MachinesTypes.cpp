/*
 * Registers this module's behaviours with the reflection system, in groups, through one function
 * that does its work on the first call only. A behaviour added to the module needs its header
 * included and its type named in one of the lists here.
 */
#include "machines/MachinesTypes.h"

#include "machines/BoomRotation.h"
#include "machines/CabRotation.h"
#include "machines/CameraTargetSetMachine.h"
#include "machines/CollisionWithBrick.h"
#include "machines/CollisionWithTruck.h"
#include "machines/dipperRotation.h"
#include "machines/ExcavatorControl.h"
#include "machines/FollowTarget.h"
#include "machines/Listofrocks.h"
#include "machines/LongPressEventTrigger.h"
#include "machines/MudCollider.h"
#include "machines/MyManager.h"
#include "machines/NextPosition.h"
#include "machines/StickPrefs.h"
#include "machines/SwitchManager.h"
#include "machines/TarCollision.h"

#include "platform/reflect/Reflect.h"

namespace vantrel {

void registerMachinesTypes() {
  // A function-local static runs its initializer once, even when several threads arrive together;
  // later calls find it set and register nothing.
  static const bool registered = [] {
    registerTypes<SwitchManager, MyManager, CameraTargetSetMachine>();
    registerTypes<ExcavatorControl, CabRotation, CabRotation1, BoomRotation, BucketRotation, dipperRotation,
                  StickPrefs>();
    registerTypes<MudCollider, CollisionWithBrick, Listofrocks, NextPosition, FollowTarget>();
    registerTypes<LongPressEventTrigger, CollisionWithTruck, TarCollision>();
    return true;
  }();
  (void)registered;
}

}  // namespace vantrel
