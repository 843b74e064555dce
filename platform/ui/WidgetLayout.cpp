#include "platform/ui/WidgetLayout.h"

#include <algorithm>

#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

namespace vantrel {

namespace {

// Whether a component is a T, by its reflected type (the widget types are reflected).
template <class T>
bool isType(const Component& c) {
  static const TypeInfo* const wanted = typeOf<T>();
  const TypeInfo* type = c.typeInfo();
  return type && type->isA(wanted);
}

Canvas* canvasOn(const GameObject& go) {
  for (const auto& c : go.components())
    if (isType<Canvas>(*c)) return static_cast<Canvas*>(c.get());
  return nullptr;
}

// The rect a widget component gives itself, if it is one of the widget types.
const WidgetRect* ownRect(const Component& c) {
  if (isType<Image>(c)) return &static_cast<const Image&>(c).rect;
  if (isType<TextLabel>(c)) return &static_cast<const TextLabel&>(c).rect;
  if (isType<Button>(c)) return &static_cast<const Button&>(c).rect;
  if (isType<Slider>(c)) return &static_cast<const Slider&>(c).rect;
  return nullptr;
}

// How far an object and its parents below the canvas are moved, in canvas pixels: a panel
// that slides in (an animation of its local position) carries its widgets' rects with it.
Vector2 canvasOffset(const GameObject& object) {
  Vector2 off{0, 0};
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (canvasOn(t->gameObject())) break;
    const Vector3 p = t->localPosition();
    off.x += p.x;
    off.y += p.y;
  }
  return off;
}

WidgetRect moved(WidgetRect r, const GameObject& object) {
  const Vector2 off = canvasOffset(object);
  r.x += off.x;
  r.y += off.y;
  return r;
}

}  // namespace

Canvas* WidgetLayout::canvasOf(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (Canvas* c = canvasOn(t->gameObject())) return c;
  return nullptr;
}

WidgetRect WidgetLayout::objectRect(const GameObject& object, bool* explicitRect) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject().components())
      if (const WidgetRect* r = ownRect(*c); r && !r->empty()) {
        if (explicitRect) *explicitRect = true;
        return moved(*r, object);
      }
    if (canvasOn(t->gameObject())) break;
  }
  if (explicitRect) *explicitRect = false;
  Canvas* canvas = canvasOf(object);
  Vector2 ref = canvas ? canvas->referenceResolution : Vector2(1280, 720);
  WidgetRect whole;
  whole.width = ref.x;
  whole.height = ref.y;
  return whole;
}

bool WidgetLayout::hasOwnRect(const GameObject& object) {
  for (const auto& c : object.components())
    if (const WidgetRect* r = ownRect(*c); r && !r->empty()) return true;
  return false;
}

WidgetRect WidgetLayout::effectiveRect(const Component& widget, bool* explicitRect) {
  // An empty rect counts as not given and falls through to the search.
  if (const WidgetRect* r = ownRect(widget); r && !r->empty()) {
    if (explicitRect) *explicitRect = true;
    return moved(*r, widget.gameObject());
  }
  return objectRect(widget.gameObject(), explicitRect);
}

float WidgetLayout::scale(const Canvas* canvas) const {
  Vector2 ref = canvas ? canvas->referenceResolution : Vector2(1280, 720);
  // A reference size without area cannot be divided by, so it is left unscaled.
  if (ref.x <= 0 || ref.y <= 0) return 1;
  // The smaller ratio makes the whole reference area fit: 1280x720 on a 1600x720 screen gives
  // min(1.25, 1) = 1.
  return std::min(w_ / ref.x, h_ / ref.y);
}

ScreenRect WidgetLayout::toScreen(const WidgetRect& r, const Canvas* canvas) const {
  Vector2 ref = canvas ? canvas->referenceResolution : Vector2(1280, 720);
  float s = scale(canvas);
  ScreenRect out;
  out.x = r.anchor.x * w_ + (r.x - r.anchor.x * ref.x) * s;
  out.y = r.anchor.y * h_ + (r.y - r.anchor.y * ref.y) * s;
  out.width = r.width * s;
  out.height = r.height * s;
  // A stretched axis: each edge keeps its scaled distance from its own edge of the screen.
  if (r.stretchWidth) {
    out.x = r.x * s;
    out.width = w_ - out.x - (ref.x - r.x - r.width) * s;
  }
  if (r.stretchHeight) {
    out.y = r.y * s;
    out.height = h_ - out.y - (ref.y - r.y - r.height) * s;
  }
  return out;
}

ScreenRect WidgetLayout::screenRect(const Component& widget) const {
  bool given = false;
  WidgetRect r = effectiveRect(widget, &given);
  // Without any rect a widget covers the whole screen, whatever its shape (fades, dimmers).
  if (!given) return ScreenRect{0, 0, w_, h_};
  return toScreen(r, canvasOf(widget.gameObject()));
}

ScreenRect WidgetLayout::onScreen(const Component& control, const WidgetRect& r) {
  AppServices& app = control.engine().app();
  WidgetLayout layout(static_cast<float>(app.screenWidth()), static_cast<float>(app.screenHeight()));
  return layout.toScreen(r, canvasOf(control.gameObject()));
}

std::vector<Canvas*> WidgetLayout::canvases(const Engine& engine) {
  std::vector<Canvas*> out = engine.findObjectsOfType<Canvas>();
  out.erase(std::remove_if(out.begin(), out.end(),
                           [](Canvas* c) {
                             if (c->renderMode == CanvasRenderMode::WorldSpace) return true;
                             // A canvas inside another canvas draws as part of it.
                             Transform* p = c->transform().parent();
                             // The search starts at the parent, since canvasOf on the canvas
                             // itself would find that same canvas.
                             return p && canvasOf(p->gameObject());
                           }),
            out.end());
  // A stable sort keeps canvases of equal sortingOrder in the order the engine listed them.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

}  // namespace vantrel
