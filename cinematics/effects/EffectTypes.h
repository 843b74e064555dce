#pragma once

namespace vantrel {

// Registers the screen-effect and display behaviours for reflection.
void registerScreenEffectTypes();

}  // namespace vantrel
