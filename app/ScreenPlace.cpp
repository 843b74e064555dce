#include "app/ScreenPlace.h"

#include <algorithm>

#include "platform/input/TouchButton.h"
#include "platform/input/TouchStick.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Widget.h"

namespace vantrel {

namespace {

// The camera that draws a world point on top: the highest depth among the enabled cameras
// whose view and layers hold it; null when no camera does.
const Camera* cameraFor(const Engine& engine, Vector3 world, int layer) {
  const Camera* best = nullptr;
  engine.forEachObject(false, [&](GameObject& go) {
    for (Camera* c : go.getComponents<Camera>()) {
      if (!c->enabled() || (layer >= 0 && layer < 32 && !(c->cullingMask & (1 << layer)))) continue;
      Vector3 v = c->worldToViewportPoint(world);
      if (v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1 || v.z < c->nearClipPlane || v.z > c->farClipPlane) continue;
      if (best && c->depth <= best->depth) continue;
      best = c;
    }
    return true;
  });
  return best;
}

std::optional<ScreenPlace> onCanvas(Engine& engine, const GameObject& go) {
  Canvas* canvas = WidgetLayout::canvasOf(go);
  if (!canvas) return std::nullopt;
  auto shown = WidgetLayout::canvases(engine);
  if (std::find(shown.begin(), shown.end(), canvas) == shown.end()) return std::nullopt;
  bool given = false;
  WidgetRect r = WidgetLayout::objectRect(go, &given);
  if (!given) return std::nullopt;
  WidgetLayout layout(static_cast<float>(engine.app().screenWidth()), static_cast<float>(engine.app().screenHeight()));
  ScreenPlace place;
  place.rect = layout.toScreen(r, canvas);
  place.centre = Vector2(place.rect.x + place.rect.width / 2, place.rect.y + place.rect.height / 2);
  place.widget = true;
  return place;
}

std::optional<ScreenPlace> throughCamera(const Engine& engine, const Collider& collider, int layer) {
  const Bounds box = collider.bounds();
  const Camera* camera = cameraFor(engine, box.center, layer);
  if (!camera) return std::nullopt;
  ScreenPlace place;
  Vector3 c = camera->worldToScreenPoint(box.center);
  place.centre = Vector2(c.x, c.y);
  // The box's eight corners on the screen, and the rect around them.
  float x0 = c.x, y0 = c.y, x1 = c.x, y1 = c.y;
  const Vector3 mn = box.min(), mx = box.max();
  for (int corner = 0; corner < 8; ++corner) {
    Vector3 p((corner & 1) ? mx.x : mn.x, (corner & 2) ? mx.y : mn.y, (corner & 4) ? mx.z : mn.z);
    Vector3 s = camera->worldToScreenPoint(p);
    x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
  }
  place.rect = ScreenRect{x0, y0, x1 - x0, y1 - y0};
  return place;
}

// The touch rig's controls: a stick's circle, a button's square, where they are on the screen.
std::optional<ScreenPlace> onTouchRig(const GameObject& go) {
  ScreenPlace place;
  if (const TouchStick* s = go.getComponent<TouchStick>(); s && s->enabled()) {
    const Vector2 c = s->screenCenter();
    const float r = s->screenRadius();
    place.centre = c;
    place.rect = ScreenRect{c.x - r, c.y - r, 2 * r, 2 * r};
    return place;
  }
  if (const TouchButton* b = go.getComponent<TouchButton>(); b && b->enabled()) {
    place.rect = b->screenRect();
    place.centre = Vector2{place.rect.x + place.rect.width / 2, place.rect.y + place.rect.height / 2};
    return place;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ScreenPlace> screenPlace(Engine& engine, const GameObject& object) {
  if (!object.activeInHierarchy()) return std::nullopt;
  if (auto place = onTouchRig(object)) return place;
  if (WidgetLayout::canvasOf(object))
    if (auto place = onCanvas(engine, object)) return place;
  // A control of the 3D scene that its WidgetGroups fade out entirely is not drawn.
  if (const Collider* collider = object.getComponent<Collider>(); collider && widgetAlpha(object) > 0)
    return throughCamera(engine, *collider, object.layer());
  return std::nullopt;
}

}  // namespace vantrel
