#pragma once

namespace vantrel {

// Registers the engine's own reflected types: objects, components, behaviours, assets,
// and every engine component scene files may name. Safe to call any number of times;
// each Engine calls it on construction.
void registerEngineTypes();

}  // namespace vantrel
