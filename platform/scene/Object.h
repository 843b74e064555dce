#pragma once
// Object identity and references live at the bottom of the engine layer (platform/object/).
#include "platform/object/Object.h"
