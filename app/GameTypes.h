#pragma once

namespace vantrel {

// Registers every reflected type the game's scene files and scenarios may name: the
// engine's own components and assets, then each game subsystem's. Safe to call again.
void registerGameTypes();

}  // namespace vantrel
