#pragma once
#include "platform/reflect/TypeMacros.h"
#include "platform/object/Object.h"

namespace vantrel {

class Activity;

// One row of the activity manager's table: the level index that selects an activity.
struct ActivityData {
  VANTREL_RECORD(ActivityData)
  int LevelIndex = 0;
  Ref<Activity> m_Activity;
};

}  // namespace vantrel
