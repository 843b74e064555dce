// `tap SELECTOR`: a finger put down where the object is drawn and lifted on the next frame.
#include "app/ScenarioSession.h"
#include "app/ScreenPlace.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"

namespace vantrel::scenario {

bool Session::cmdTap(const std::vector<Token>& t) {
  if (!want(t, 2, 2, "tap SELECTOR")) return false;
  GameObject* go = select(t[1].text, false);
  if (!go) return false;
  const std::string& sel = t[1].text;
  if (!go->getComponent<Collider>() && !WidgetLayout::canvasOf(*go))
    return fail("'" + sel + "' has no collider or widget rect to tap");
  if (!go->activeInHierarchy()) return fail("'" + sel + "' is not shown, so no camera sees it");
  std::optional<ScreenPlace> place = screenPlace(*engine_, *go);
  if (!place) return fail("no camera sees '" + sel + "'");
  const Vector2 at = place->centre;

  // The lowest finger not down now: with no other finger down it is the first, which also
  // moves and holds the pointer.
  Input& in = engine_->input();
  int finger = 0;
  while (in.touchById(finger)) ++finger;
  in.injectTouch(finger, TouchPhase::Began, at);
  step();
  in.injectTouch(finger, TouchPhase::Ended, at);
  step();
  return true;
}

}  // namespace vantrel::scenario
