#pragma once
#include "platform/scene/Component.h"

namespace vantrel {

class PlayableDirector;

// Next to a cutscene's director: binds the live player's model and the camera brain into
// the director's "Player" and "Camera" tracks, then hands the director to the manager.
class TimelineController : public Behaviour {
  VANTREL_TYPE(TimelineController, Behaviour)
 public:
  bool SetPlayer = true;
  Ref<PlayableDirector> playableDirector;

  void Play();
  void PlayerSet();
  void TimeLineCamON();
  void TimeLineCamOff();
};

}  // namespace vantrel
