// Compiled as an engine test: a game header is out of reach, so this must not build.
#include "core/GameManager.h"

int layerProbe() { return 0; }
