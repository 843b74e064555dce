#pragma once

namespace vantrel {

// Registers the reflected types of cinematics/ (scene glue, small object behaviours and
// the camera services) under the names scene files use. Runs its registrations once.
void registerCinematicsTypes();

}  // namespace vantrel
