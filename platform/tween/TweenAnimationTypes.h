#pragma once

namespace vantrel {

// Registers the tagged tween animations for reflection.
void registerTweenAnimationTypes();

}  // namespace vantrel
