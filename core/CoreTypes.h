#pragma once

namespace vantrel {

// Registers the reflected types of core/ (behaviours and records) with the engine's type
// registry, so that scene files, scene events and scenarios reach them by name. Runs its
// registrations once.
void registerCoreTypes();

}  // namespace vantrel
