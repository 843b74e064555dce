// `tap SELECTOR`: a finger put down where the object is drawn and lifted on the next frame.
#include <algorithm>
#include <optional>

#include "app/ScenarioSession.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/WidgetLayout.h"

namespace vantrel::scenario {

namespace {

// The screen point of a world point through the camera that draws it on top (the highest
// depth among the enabled cameras whose view and layers hold it); none when no camera does.
std::optional<Vector2> throughCamera(const Engine& engine, Vector3 world, int layer) {
  const Camera* best = nullptr;
  Vector2 at;
  engine.forEachObject(false, [&](GameObject& go) {
    for (Camera* c : go.getComponents<Camera>()) {
      if (!c->enabled() || (layer >= 0 && layer < 32 && !(c->cullingMask & (1 << layer)))) continue;
      Vector3 v = c->worldToViewportPoint(world);
      if (v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1 || v.z < c->nearClipPlane || v.z > c->farClipPlane) continue;
      if (best && c->depth <= best->depth) continue;
      best = c;
      Vector3 s = c->worldToScreenPoint(world);
      at = {s.x, s.y};
    }
    return true;
  });
  if (!best) return std::nullopt;
  return at;
}

// The screen point of a widget's rect, when it has one of its own on a canvas drawn over
// the screen.
std::optional<Vector2> onCanvas(Engine& engine, const GameObject& go) {
  Canvas* canvas = WidgetLayout::canvasOf(go);
  if (!canvas) return std::nullopt;
  auto shown = WidgetLayout::canvases(engine);
  if (std::find(shown.begin(), shown.end(), canvas) == shown.end()) return std::nullopt;
  bool given = false;
  WidgetRect r = WidgetLayout::objectRect(go, &given);
  if (!given) return std::nullopt;
  WidgetLayout layout(static_cast<float>(engine.app().screenWidth()), static_cast<float>(engine.app().screenHeight()));
  ScreenRect s = layout.toScreen(r, canvas);
  return Vector2(s.x + s.width / 2, s.y + s.height / 2);
}

}  // namespace

bool Session::cmdTap(const std::vector<Token>& t) {
  if (!want(t, 2, 2, "tap SELECTOR")) return false;
  GameObject* go = select(t[1].text, false);
  if (!go) return false;
  const std::string& sel = t[1].text;
  std::optional<Vector2> at;
  Collider* collider = go->getComponent<Collider>();
  bool widget = WidgetLayout::canvasOf(*go) != nullptr;
  if (!collider && !widget) return fail("'" + sel + "' has no collider or widget rect to tap");
  if (!go->activeInHierarchy()) return fail("'" + sel + "' is not shown, so no camera sees it");
  if (widget) at = onCanvas(*engine_, *go);
  if (!at && collider) at = throughCamera(*engine_, collider->bounds().center, go->layer());
  if (!at) return fail("no camera sees '" + sel + "'");

  // The lowest finger not down now: with no other finger down it is the first, which also
  // moves and holds the pointer.
  Input& in = engine_->input();
  int finger = 0;
  while (in.touchById(finger)) ++finger;
  in.injectTouch(finger, TouchPhase::Began, *at);
  step();
  in.injectTouch(finger, TouchPhase::Ended, *at);
  step();
  return true;
}

}  // namespace vantrel::scenario
