/*
 * Exposes the row's level index and activity reference to reflection, so scene data can fill them.
 */
#include "core/ActivityData.h"

#include "core/Activity.h"
#include "platform/reflect/Reflect.h"

namespace vantrel {

void ActivityData::reflect(TypeBuilder<ActivityData>& t) {
  t.field("LevelIndex", &ActivityData::LevelIndex);
  t.field("m_Activity", &ActivityData::m_Activity);
}

}  // namespace vantrel
