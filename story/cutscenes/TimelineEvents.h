#pragma once
#include <vector>

#include "platform/events/SceneEvent.h"
#include "platform/scene/Component.h"

namespace vantrel {

class TimelineHandler;

// On a cutscene director's object: becoming enabled enters cutscene mode (the cutscene's
// cameras on, its other characters handed to the timeline, the skip button shown when the
// cutscene allows it) and becoming disabled leaves it again.
class TimelineEvents : public Behaviour {
  VANTREL_TYPE(TimelineEvents, Behaviour)
 public:
  bool SkipAble = false;
  Ref<GameObject> Cameras;
  std::vector<Ref<TimelineHandler>> OtherCharacters;
  SceneEvent OnTimelineStart;
  SceneEvent OnTimelineEnd;

  void onEnable() override;
  void onDisable() override;
};

}  // namespace vantrel
