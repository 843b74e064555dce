#pragma once
// Managers include the slot from here; it lives with the engine that stores the instances.
#include "platform/runtime/SingletonSlot.h"
