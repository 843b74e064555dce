#include "machines/MachinesTypes.h"

#include "machines/MyManager.h"
#include "machines/SwitchManager.h"
#include "platform/reflect/Reflect.h"

namespace vantrel {

void registerMachinesTypes() {
  static const bool registered = (registerTypes<SwitchManager, MyManager>(), true);
  (void)registered;
}

}  // namespace vantrel
