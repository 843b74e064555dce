#include "machines/MachinesTypes.h"

#include "machines/MyManager.h"
#include "machines/SwitchManager.h"
#include "platform/hud/HudNavigationSystem.h"
#include "platform/reflect/Reflect.h"
#include "platform/vehicles/VehicleController.h"

namespace vantrel {

void registerMachinesTypes() { registerTypes<VehicleController, HudNavigationSystem, SwitchManager, MyManager>(); }

}  // namespace vantrel
