#pragma once

namespace vantrel {

// Registers the game's camera layer: the camera manager, focus shots and camera helpers.
void registerCameraTypes();

}  // namespace vantrel
