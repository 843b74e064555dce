#pragma once

namespace vantrel {

// Registers the reflected types of what this test executable links, once, lowest first: the
// engine's for an engine test that links the registration, each game module's below and
// including the one under test for a game test, every module's for the app tests. Later
// calls do nothing. A global environment calls it before the first test.
void registerTestTypes();

}  // namespace vantrel
