#pragma once

namespace vantrel {

// Registers the dialogue records and behaviours for reflection.
void registerDialogueTypes();

}  // namespace vantrel
