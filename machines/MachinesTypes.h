#pragma once

namespace vantrel {

// Registers the machine hand-over behaviours and the vehicle packages they drive.
void registerMachinesTypes();

}  // namespace vantrel
