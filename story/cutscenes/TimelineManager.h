#pragma once
#include "platform/runtime/SingletonSlot.h"
#include "platform/scene/Component.h"

namespace vantrel {

class Button;
class HeadLookIK;
class PlayableDirector;
class TimelineHandler;

// Plays cutscenes: activates a director's object (whose TimelineEvents then enter cutscene
// mode), starts it and points the skip button at it. In cutscene mode the player's controls
// are locked, the player's model belongs to the timeline, the player's look-at solver is
// off and the camera brain runs in smart update; leaving it undoes all of that (the brain
// then runs in fixed update). It can also swap in a vehicle camera for some cutscenes.
class TimelineManager : public Behaviour {
  VANTREL_TYPE(TimelineManager, Behaviour)
 public:
  static inline SingletonSlot<TimelineManager> _Instance;
  // The stored manager; it never searches the scenes for one.
  static TimelineManager* Instance() { return _Instance.get(); }
  static TimelineManager* Instance(Engine& engine) { return _Instance.get(engine); }

  bool InitFromGameManager = true;
  Ref<Button> SkipButton;
  Ref<PlayableDirector> playableDirector;
  bool IsTimelinePlaying = false;
  Ref<TimelineHandler> Player;
  Ref<HeadLookIK> LIK;
  Ref<GameObject> Carcam;
  Ref<GameObject> Car;

  void awake() override;
  void start() override;

  void Init();
  void PlayFromTimelines(PlayableDirector* m_Director);
  void SkipCutscene();
  void SkipButtonHandler(bool skiable);
  void isTimeLine(bool status);
  void TimeLineCamON();
  void TimeLineCamOFF();
};

}  // namespace vantrel
