#pragma once

namespace vantrel {

// Registers the camera image passes for reflection.
void registerImageEffectTypes();

}  // namespace vantrel
