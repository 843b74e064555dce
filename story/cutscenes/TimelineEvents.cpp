#include "story/cutscenes/TimelineEvents.h"

#include "story/cutscenes/TimelineHandler.h"
#include "story/cutscenes/TimelineManager.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/GameObject.h"
#include "platform/timeline/PlayableDirector.h"

namespace vantrel {

VANTREL_DEFINE_TYPE(TimelineEvents)

void TimelineEvents::reflect(TypeBuilder<TimelineEvents>& t) {
  t.field("SkipAble", &TimelineEvents::SkipAble);
  t.field("Cameras", &TimelineEvents::Cameras);
  t.field("OtherCharacters", &TimelineEvents::OtherCharacters);
  t.field("OnTimelineStart", &TimelineEvents::OnTimelineStart);
  t.field("OnTimelineEnd", &TimelineEvents::OnTimelineEnd);
}

void TimelineEvents::onEnable() {
  if (Cameras) Cameras->setActive(true);
  for (auto& handler : OtherCharacters)
    if (handler) handler->IsTimeLine(true);
  if (TimelineManager* manager = TimelineManager::Instance(engine())) {
    // A director switched on by other means than PlayFromTimelines becomes the current one,
    // so that cutscene mode switches this cutscene and not an earlier one.
    if (auto* own = getComponent<PlayableDirector>()) manager->playableDirector = own;
    manager->SkipButtonHandler(SkipAble);
    manager->isTimeLine(true);
  }
  OnTimelineStart.invoke();
}

void TimelineEvents::onDisable() {
  if (Cameras) Cameras->setActive(false);
  for (auto& handler : OtherCharacters)
    if (handler) handler->IsTimeLine(false);
  if (TimelineManager* manager = TimelineManager::Instance(engine())) {
    manager->SkipButtonHandler(false);
    // Only the cutscene that is current leaves cutscene mode; an earlier one going off late
    // must not end a later one.
    auto* own = getComponent<PlayableDirector>();
    if (!own || manager->playableDirector.get() == own) manager->isTimeLine(false);
  }
  OnTimelineEnd.invoke();
}

}  // namespace vantrel
