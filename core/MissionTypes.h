#pragma once

namespace vantrel {

// Registers the mission-mode behaviours and records for scene files and scenarios.
void registerMissionTypes();

}  // namespace vantrel
