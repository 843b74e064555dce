#include "platform/ui/WidgetPointer.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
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

bool WidgetPointer::pressed(const Button* b) const {
  for (const auto& [id, p] : presses_)
    if (p.widget.get() == b) return true;
  return false;
}

void WidgetPointer::down(int id, Vector2 p) {
  Component* w = widgetAt(p);
  presses_[id] = Press{w};
  if (auto* s = dynamic_cast<Slider*>(w)) {
    WidgetLayout layout(static_cast<float>(engine_.app().screenWidth()), static_cast<float>(engine_.app().screenHeight()));
    slideTo(*s, layout.screenRect(*s), p);
  }
}

void WidgetPointer::moved(int id, Vector2 p) {
  auto it = presses_.find(id);
  if (it == presses_.end()) return;
  if (auto* s = dynamic_cast<Slider*>(it->second.widget.get()); s && s->isUsable()) {
    WidgetLayout layout(static_cast<float>(engine_.app().screenWidth()), static_cast<float>(engine_.app().screenHeight()));
    slideTo(*s, layout.screenRect(*s), p);
  }
}

void WidgetPointer::up(int id, Vector2 p) {
  auto it = presses_.find(id);
  if (it == presses_.end()) return;
  Ref<Component> pressedOn = it->second.widget;
  presses_.erase(it);
  auto* b = dynamic_cast<Button*>(pressedOn.get());
  if (b && widgetAt(p) == b) b->click();
}

void WidgetPointer::afterUpdate() {
  const Input& in = engine_.input();
  Vector2 pointer = in.pointerPosition();
  hovered_ = dynamic_cast<Button*>(widgetAt(pointer));
  if (in.pointerDown()) down(kPointer, pointer);
  else if (in.pointerHeld()) moved(kPointer, pointer);
  if (in.pointerUp()) up(kPointer, pointer);
  for (const Touch& t : in.touches()) {
    switch (t.phase) {
      case TouchPhase::Began: down(t.fingerId, t.position); break;
      case TouchPhase::Moved: moved(t.fingerId, t.position); break;
      case TouchPhase::Ended: up(t.fingerId, t.position); break;
      case TouchPhase::Canceled: presses_.erase(t.fingerId); break;
      default: break;
    }
  }
}

}  // namespace vantrel
