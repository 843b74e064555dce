#include "platform/ui/WidgetPointer.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetLayout.h"

namespace vantrel {

namespace {

constexpr int kPointer = -1;

// Visits an object's subtree in tree order (active objects only).
template <class Visit>
void visitTree(GameObject& go, Visit& visit) {
  if (!go.activeInHierarchy()) return;
  visit(go);
  for (Transform* c : go.transform().children()) visitTree(c->gameObject(), visit);
}

void slideTo(Slider& s, const ScreenRect& r, Vector2 p) {
  if (r.width <= 0) return;
  float t = (p.x - r.x) / r.width;
  s.slide(s.minValue() + (s.maxValue() - s.minValue()) * std::clamp(t, 0.0f, 1.0f));
}

// The first object from `go` up through its ancestors that carries a pointer handler.
GameObject* handlerOwner(GameObject* go) {
  for (; go; go = go->transform().parent() ? &go->transform().parent()->gameObject() : nullptr)
    for (auto& c : go->components())
      if (dynamic_cast<IPointerHandler*>(c.get())) return go;
  return nullptr;
}

enum class PointerCall { Down, Up, Exit };

// Calls the enabled pointer handlers of an object. The handlers are gathered first, so one
// that adds or removes components does not upset the walk.
void notify(GameObject* go, PointerCall call) {
  if (!go || go->destroyPending()) return;
  std::vector<Ref<Component>> handlers;
  for (auto& c : go->components())
    if (dynamic_cast<IPointerHandler*>(c.get())) handlers.emplace_back(c.get());
  for (Ref<Component>& r : handlers) {
    Component* c = r.get();
    if (!c) continue;
    if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
    auto* h = dynamic_cast<IPointerHandler*>(c);
    switch (call) {
      case PointerCall::Down: h->onPointerDown(); break;
      case PointerCall::Up: h->onPointerUp(); break;
      case PointerCall::Exit: h->onPointerExit(); break;
    }
  }
}

}  // namespace

WidgetPointer::WidgetPointer(Engine& engine) : engine_(engine) { engine_.addSubsystem(this); }
WidgetPointer::~WidgetPointer() { engine_.removeSubsystem(this); }

Component* WidgetPointer::widgetAt(Vector2 screen) const {
  WidgetLayout layout(static_cast<float>(engine_.app().screenWidth()), static_cast<float>(engine_.app().screenHeight()));
  Component* top = nullptr;
  for (Canvas* canvas : WidgetLayout::canvases(engine_)) {
    auto visit = [&](GameObject& go) {
      if (!widgetReceivesTouches(go)) return;
      Component* w = nullptr;
      if (Button* b = go.getComponent<Button>(); b && b->isUsable()) w = b;
      else if (Slider* s = go.getComponent<Slider>(); s && s->isUsable()) w = s;
      if (!w) return;
      bool given = false;
      WidgetRect r = WidgetLayout::effectiveRect(*w, &given);
      if (given && layout.toScreen(r, canvas).contains(screen)) top = w;
    };
    visitTree(canvas->gameObject(), visit);
  }
  return top;
}

GameObject* WidgetPointer::pointerTargetAt(Vector2 screen) const {
  WidgetLayout layout(static_cast<float>(engine_.app().screenWidth()), static_cast<float>(engine_.app().screenHeight()));
  GameObject* top = nullptr;
  for (Canvas* canvas : WidgetLayout::canvases(engine_)) {
    auto visit = [&](GameObject& go) {
      if (!widgetReceivesTouches(go)) return;
      const Component* w = nullptr;
      if (Button* b = go.getComponent<Button>(); b && b->isUsable()) w = b;
      else if (Slider* s = go.getComponent<Slider>(); s && s->isUsable()) w = s;
      // A see-through image (a faded-out fade) does not catch the pointer.
      else if (Image* i = go.getComponent<Image>(); i && widgetUsable(*i) && i->color.a * widgetAlpha(go) > 0) w = i;
      else if (TextLabel* t = go.getComponent<TextLabel>(); t && widgetUsable(*t)) w = t;
      if (!w) return;
      bool given = false;
      WidgetRect r = WidgetLayout::effectiveRect(*w, &given);
      if (given && layout.toScreen(r, canvas).contains(screen)) top = &go;
    };
    visitTree(canvas->gameObject(), visit);
  }
  return handlerOwner(top);
}

bool WidgetPointer::pressed(const Button* b) const {
  for (const auto& [id, p] : presses_)
    if (p.widget.get() == b) return true;
  return false;
}

void WidgetPointer::down(int id, Vector2 p) {
  Component* w = widgetAt(p);
  GameObject* target = pointerTargetAt(p);
  presses_[id] = Press{w, target, target};
  notify(target, PointerCall::Down);
  if (auto* s = dynamic_cast<Slider*>(w)) {
    WidgetLayout layout(static_cast<float>(engine_.app().screenWidth()), static_cast<float>(engine_.app().screenHeight()));
    slideTo(*s, layout.screenRect(*s), p);
  }
}

void WidgetPointer::moved(int id, Vector2 p) {
  auto it = presses_.find(id);
  if (it == presses_.end()) return;
  if (GameObject* over = it->second.over.get(); over && pointerTargetAt(p) != over) {
    it->second.over = nullptr;
    if (id != kPointer) notify(over, PointerCall::Exit);  // the pointer's own leaving is hover's
  }
  if (auto* s = dynamic_cast<Slider*>(it->second.widget.get()); s && s->isUsable()) {
    WidgetLayout layout(static_cast<float>(engine_.app().screenWidth()), static_cast<float>(engine_.app().screenHeight()));
    slideTo(*s, layout.screenRect(*s), p);
  }
}

void WidgetPointer::up(int id, Vector2 p) {
  auto it = presses_.find(id);
  if (it == presses_.end()) return;
  Ref<Component> pressedOn = it->second.widget;
  Ref<GameObject> target = it->second.target, over = it->second.over;
  presses_.erase(it);
  notify(target.get(), PointerCall::Up);
  // A finger lifted leaves what it was on; the pointer stays over it.
  if (id != kPointer) notify(over.get(), PointerCall::Exit);
  auto* b = dynamic_cast<Button*>(pressedOn.get());
  if (b && widgetAt(p) == b) b->click();
}

void WidgetPointer::afterUpdate() {
  const Input& in = engine_.input();
  Vector2 pointer = in.pointerPosition();
  if (in.pointerFromTouch()) {
    // The first finger also drives the pointer; the finger itself reaches the widgets below,
    // so the pointer neither presses nor hovers (a touch screen has no hover).
    hovered_ = nullptr;
    pointerOver_ = pointerTargetAt(pointer);
  } else {
    hovered_ = dynamic_cast<Button*>(widgetAt(pointer));
    if (GameObject* now = pointerTargetAt(pointer); now != pointerOver_.get()) {
      Ref<GameObject> left = pointerOver_;
      pointerOver_ = now;
      notify(left.get(), PointerCall::Exit);
    }
    if (in.pointerDown()) down(kPointer, pointer);
    else if (in.pointerHeld()) moved(kPointer, pointer);
    if (in.pointerUp()) up(kPointer, pointer);
  }
  for (const Touch& t : in.touches()) {
    switch (t.phase) {
      case TouchPhase::Began: down(t.fingerId, t.position); break;
      case TouchPhase::Moved: moved(t.fingerId, t.position); break;
      case TouchPhase::Ended: up(t.fingerId, t.position); break;
      case TouchPhase::Canceled:
        if (auto it = presses_.find(t.fingerId); it != presses_.end()) {
          Ref<GameObject> over = it->second.over;
          presses_.erase(it);
          notify(over.get(), PointerCall::Exit);
        }
        break;
      default: break;
    }
  }
}

}  // namespace vantrel
