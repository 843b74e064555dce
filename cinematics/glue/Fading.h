#pragma once
#include "platform/runtime/SingletonSlot.h"
#include "platform/events/SceneEvent.h"
#include "platform/scene/Task.h"
#include "platform/scene/Component.h"

namespace vantrel {

class WidgetGroup;

// FadeOut: the overlay goes from opaque to clear, revealing the scene; FadeIn: from clear
// to opaque. The number is the fade's target alpha.
enum class FadingMode { FadeOut = 0, FadeIn = 1 };

// The gameplay scene's full-screen fade: drives the alpha of an overlay's widget group,
// which blocks touches while a fade runs. One fade at a time; a new one replaces it.
class Fading : public Behaviour {
  VANTREL_TYPE(Fading, Behaviour)
 public:
  static inline SingletonSlot<Fading> _Instance;
  // The stored fader, or the first active one in the loaded scenes (then stored).
  static Fading* Instance() { return _Instance.find(); }
  static Fading* Instance(Engine& engine) { return _Instance.find(engine); }

  bool InitFromGameManager = true;
  Ref<WidgetGroup> Fader;
  bool FadeOutOnLoad = false;
  SceneEvent OnFadeEnd;

  void awake() override;
  void start() override;

  void Init();
  // Stops the running fade and starts one: after `wait` seconds of game time the alpha
  // moves to the mode's target at `Speed` alpha units per second.
  void DoFading(FadingMode Mode, float Speed, float wait);
  void DoFadingDo() { DoFading(FadingMode::FadeOut, 1, 1); }

 private:
  Task fade(FadingMode mode, float speed, float wait);
};

// A scene-event entry point for a fade with preset values.
class FadeCall : public Behaviour {
  VANTREL_TYPE(FadeCall, Behaviour)
 public:
  FadingMode Mode = FadingMode::FadeOut;
  float Speed = 1;
  float wait = 1;

  void Fade();
};

}  // namespace vantrel
