#pragma once

namespace vantrel {

// Registers the IK layer's components and records for reflection.
void registerIKTypes();

}  // namespace vantrel
