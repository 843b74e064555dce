#pragma once

namespace vantrel {

// Registers the engine's own reflected types: objects, components, behaviours, assets,
// and every engine component scene files may name. The top of the engine layer: it sees
// every component, and nothing below it calls it. The program (app/GameTypes.cpp, a test
// or benchmark main) calls it once before loading scenes; later calls do nothing.
void registerEngineTypes();

}  // namespace vantrel
