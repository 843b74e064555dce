#pragma once

namespace vantrel {

// Registers the cutscene behaviours for reflection.
void registerCutsceneTypes();

}  // namespace vantrel
