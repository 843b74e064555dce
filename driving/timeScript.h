#pragma once
#include <string>

#include "platform/events/SceneEvent.h"
#include "platform/scene/Component.h"

namespace vantrel {

class TextLabel;

// A mission task's countdown on the gameplay UI's time panel; raises OnFailed every
// frame once the time is up, until StopTimer.
class timeScript : public Behaviour {
  VANTREL_TYPE(timeScript, Behaviour)
 public:
  // "mm:ss" as the panel shows it (both fields -01 just below zero).
  static std::string format(float displaytime);

  float Timer = 0;
  Ref<TextLabel> TextTime;
  SceneEvent OnFailed;

  void update() override;
  void StartTimer(float Index);
  void StopTimer();
  void TimeFormat(float displaytime);

 private:
  friend struct timeScriptAccess;
  bool CanStartTime = false;
};

}  // namespace vantrel
