#pragma once

namespace vantrel {

// Registers the timed driving mode's behaviours for reflection.
void registerDrivingTypes();

}  // namespace vantrel
