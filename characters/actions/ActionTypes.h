#pragma once

namespace vantrel {

// Registers the character-action behaviours for reflection.
void registerCharacterActionTypes();

}  // namespace vantrel
