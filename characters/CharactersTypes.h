#pragma once

namespace vantrel {

// Registers the character motor, the non-player agents and the guidance line.
void registerCharactersTypes();

}  // namespace vantrel
