#pragma once

namespace vantrel {

// Registers every reflected type the game's scene files and scenarios may name: each
// module's registration once, the engine's first. The program calls it before loading
// scenes; later calls do nothing.
void registerGameTypes();

}  // namespace vantrel
