#pragma once
#include <string>

#include "platform/runtime/SingletonSlot.h"
#include "platform/scene/Task.h"
#include "platform/scene/Component.h"

namespace vantrel {

class Slider;
class TextLabel;

// The percentage text of a loading view for a fraction 0..1: a whole number and "%", a half
// rounded up (12.5 shows "13%", as a player reads it, not the "12%" of half-to-even). The
// float noise of the progress arithmetic does not move a value that is meant to be a half.
std::string loadingPercentText(float fraction);

// The loading view of the front-end scenes: loads a scene by name, replacing the open ones,
// and shows a progress bar and percentage meanwhile (the progress scaled by 0.9, so the
// view stops at 81% when the new scene takes over).
class LoadScreen : public Behaviour {
  VANTREL_TYPE(LoadScreen, Behaviour)
 public:
  static inline SingletonSlot<LoadScreen> _Instance;
  // The stored view, or the first active one in the loaded scenes (then stored).
  static LoadScreen* Instance() { return _Instance.find(); }
  static LoadScreen* Instance(Engine& engine) { return _Instance.find(engine); }

  Ref<GameObject> loadScene;
  Ref<Slider> Slide;
  Ref<TextLabel> text;

  void LoadScene(std::string Name);
  // Starts the loading task on this view.
  void OnLOAd(std::string ActivityName);

 private:
  Task LoadingRoutine(std::string ActivityName);
};

}  // namespace vantrel
