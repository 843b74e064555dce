// Compiled as an engine test: an engine header is within reach.
#include "platform/runtime/Engine.h"

int layerProbe() { return 0; }
