#include "platform/ui/WidgetPointer.h"

#include "platform/reflect/Reflect.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetGroup.h"
#include "platform/ui/WidgetLayout.h"

namespace vantrel {

namespace {

// Shares the key space of presses_ with the finger ids, so no touch may arrive with this id.
constexpr int kPointer = -1;

// What the widget groups enclosing an object say about its widgets, handed down the tree
// so each object adds only its own groups (the same verdicts widgetReceivesTouches and
// widgetUsable reach walking up from the object): an enabled group that blocks no
// touches, or is not interactable, decides for everything below it, and a group that
// ignores its parent groups cuts off the verdicts from above.
struct GroupState {
  bool receives = true;      // every enclosing enabled group blocks touches
  bool interactable = true;  // every enclosing enabled group is interactable
  bool pending = false;      // the object or an ancestor is being destroyed
};

GroupState stateBelow(const GameObject& go, const GroupState& above) {
  bool blocks = true, interactable = true, ignore = false;
  static const TypeInfo* const group = typeOf<WidgetGroup>();
  for (const auto& c : go.components()) {
    const TypeInfo* type = c->typeInfo();
    if (!type || !type->isA(group)) continue;
    const auto* g = static_cast<const WidgetGroup*>(c.get());
    if (!g->enabled()) continue;
    blocks = blocks && g->blocksTouches;
    interactable = interactable && g->interactable;
    ignore = ignore || g->ignoreParentGroups;
  }
  GroupState out;
  out.receives = blocks && (ignore || above.receives);
  out.interactable = interactable && (ignore || above.interactable);
  out.pending = above.pending || go.destroyPending();
  return out;
}

// The state at an object, from the root down.
GroupState stateAt(const GameObject* go) {
  if (!go) return {};
  const Transform* p = go->transform().parent();
  return stateBelow(*go, stateAt(p ? &p->gameObject() : nullptr));
}

// The widget components on an object the pointer cares about (the first of each kind).
struct ObjectWidgets {
  Button* button = nullptr;
  Slider* slider = nullptr;
  Image* image = nullptr;
  TextLabel* label = nullptr;
};

ObjectWidgets widgetsOn(const GameObject& go) {
  static const TypeInfo* const button = typeOf<Button>();
  static const TypeInfo* const slider = typeOf<Slider>();
  static const TypeInfo* const image = typeOf<Image>();
  static const TypeInfo* const label = typeOf<TextLabel>();
  ObjectWidgets w;
  for (const auto& c : go.components()) {
    const TypeInfo* type = c->typeInfo();
    if (!type) continue;
    if (!w.button && type->isA(button)) w.button = static_cast<Button*>(c.get());
    else if (!w.slider && type->isA(slider)) w.slider = static_cast<Slider*>(c.get());
    else if (!w.image && type->isA(image)) w.image = static_cast<Image*>(c.get());
    else if (!w.label && type->isA(label)) w.label = static_cast<TextLabel*>(c.get());
  }
  return w;
}

// widgetUsable for a control on an active object of the walk, from the handed-down state.
bool usableIn(const Behaviour& control, const GroupState& st) { return control.enabled() && !st.pending && st.interactable; }

struct HitWalk {
  const WidgetLayout& layout;
  const Canvas* canvas;
  Vector2 screen;
  Component* widget = nullptr;   // topmost usable button or slider with a rect under the point
  GameObject* target = nullptr;  // topmost usable widget of any kind with a rect under it

  bool under(const Component& w) const {
    bool given = false;
    WidgetRect r = WidgetLayout::effectiveRect(w, &given);
    return given && layout.toScreen(r, canvas).contains(screen);
  }

  // Visits an object's subtree in tree order (active objects only); later hits are on top.
  void visit(GameObject& go, const GroupState& above) {
    if (!go.activeInHierarchy()) return;
    const GroupState st = stateBelow(go, above);
    if (st.receives) {
      ObjectWidgets w = widgetsOn(go);
      Component* control = nullptr;
      if (w.button && w.button->interactable && usableIn(*w.button, st)) control = w.button;
      else if (w.slider && w.slider->interactable && usableIn(*w.slider, st)) control = w.slider;
      if (control) {
        if (under(*control)) {
          widget = control;
          target = &go;
        }
      } else {
        const Component* other = nullptr;
        // A see-through image (a faded-out fade) does not catch the pointer.
        if (w.image && usableIn(*w.image, st) && w.image->color.a * widgetAlpha(go) > 0) other = w.image;
        else if (w.label && usableIn(*w.label, st)) other = w.label;
        if (other && under(*other)) target = &go;
      }
    }
    for (Transform* c : go.transform().children()) visit(c->gameObject(), st);
  }
};

// Maps the point's horizontal place in the rect onto the slider's range. With a rect at x 100, 200
// wide, and a range of 0 to 10, a point at x 150 gives t = 0.25 and the value 2.5; a point at x
// 400 gives t = 1.5, clamped to 1, so the value is 10.
void slideTo(Slider& s, const ScreenRect& r, Vector2 p) {
  // A rect without width would divide by zero below.
  if (r.width <= 0) return;
  float t = (p.x - r.x) / r.width;
  s.slide(s.minValue() + (s.maxValue() - s.minValue()) * std::clamp(t, 0.0f, 1.0f));
}

// The first object from `go` up through its ancestors that carries a pointer handler.
GameObject* handlerOwner(GameObject* go) {
  // The search starts at the object itself and does not look at whether a handler is enabled;
  // notify checks that when it makes the call.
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
    // A handler called earlier in this loop may have removed this component.
    if (!c) continue;
    // Checked just before the call, so a handler that disables a later one also silences it. A
    // component that is not a Behaviour has no enabled state and is called.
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

// The engine is given this object's address, so the destructor has to take it back before the
// memory goes.
WidgetPointer::WidgetPointer(Engine& engine) : engine_(engine) { engine_.addSubsystem(this); }
WidgetPointer::~WidgetPointer() { engine_.removeSubsystem(this); }

WidgetPointer::Hit WidgetPointer::hitTest(Vector2 screen) const {
  if (hitValid_ && screen == hitPoint_) return hit_;
  return hitTest(screen, WidgetLayout::canvases(engine_));
}

WidgetPointer::Hit WidgetPointer::hitTest(Vector2 screen, const std::vector<Canvas*>& canvases) const {
  WidgetLayout layout(static_cast<float>(engine_.app().screenWidth()), static_cast<float>(engine_.app().screenHeight()));
  Hit hit;
  for (Canvas* canvas : canvases) {
    HitWalk walk{layout, canvas, screen};
    GameObject& root = canvas->gameObject();
    const Transform* parent = root.transform().parent();
    walk.visit(root, stateAt(parent ? &parent->gameObject() : nullptr));
    if (walk.widget) hit.widget = walk.widget;
    if (walk.target) hit.target = walk.target;
  }
  hit.target = handlerOwner(hit.target);
  return hit;
}

WidgetPointer::Hit WidgetPointer::hitAtPointer(Vector2 pointer, bool buttonChanged) {
  const std::vector<Canvas*> canvases = WidgetLayout::canvases(engine_);
  if (!stillValid_ || buttonChanged || pointer != stillPoint_) {
    // A moving pointer needs the walk anyway: no record until it keeps still.
    print_.reset();
  } else {
    // The first still frame's record has nothing to match, so it walks and starts the
    // comparison; each later frame walks only when the record differs from the one before.
    const AppServices& app = engine_.app();
    const bool layoutSame = print_.take(canvases, app.screenWidth(), app.screenHeight());
    if (layoutSame && !stillWidget_.expired() && !stillTarget_.expired()) return still_;
  }
  still_ = hitTest(pointer, canvases);
  stillWidget_ = still_.widget;
  stillTarget_ = still_.target;
  stillPoint_ = pointer;
  stillValid_ = true;
  return still_;
}

Component* WidgetPointer::widgetAt(Vector2 screen) const { return hitTest(screen).widget; }

GameObject* WidgetPointer::pointerTargetAt(Vector2 screen) const { return hitTest(screen).target; }

bool WidgetPointer::pressed(const Button* b) const {
  for (const auto& [id, p] : presses_)
    if (p.widget.get() == b) return true;
  return false;
}

void WidgetPointer::down(int id, Vector2 p) {
  Component* w = widgetAt(p);
  GameObject* target = pointerTargetAt(p);
  presses_[id] = Press{w, target, target};
  hitValid_ = false;
  notify(target, PointerCall::Down);
  if (auto* s = dynamic_cast<Slider*>(w)) {
    WidgetLayout layout(static_cast<float>(engine_.app().screenWidth()), static_cast<float>(engine_.app().screenHeight()));
    hitValid_ = false;
    slideTo(*s, layout.screenRect(*s), p);
  }
}

void WidgetPointer::moved(int id, Vector2 p) {
  auto it = presses_.find(id);
  if (it == presses_.end()) return;
  if (GameObject* over = it->second.over.get(); over && pointerTargetAt(p) != over) {
    it->second.over = nullptr;
    hitValid_ = false;
    if (id != kPointer) notify(over, PointerCall::Exit);  // the pointer's own leaving is hover's
  }
  if (auto* s = dynamic_cast<Slider*>(it->second.widget.get()); s && s->isUsable()) {
    WidgetLayout layout(static_cast<float>(engine_.app().screenWidth()), static_cast<float>(engine_.app().screenHeight()));
    hitValid_ = false;
    slideTo(*s, layout.screenRect(*s), p);
  }
}

void WidgetPointer::up(int id, Vector2 p) {
  auto it = presses_.find(id);
  if (it == presses_.end()) return;
  Ref<Component> pressedOn = it->second.widget;
  Ref<GameObject> target = it->second.target, over = it->second.over;
  presses_.erase(it);
  hitValid_ = false;
  notify(target.get(), PointerCall::Up);
  // A finger lifted leaves what it was on; the pointer stays over it.
  if (id != kPointer) notify(over.get(), PointerCall::Exit);
  auto* b = dynamic_cast<Button*>(pressedOn.get());
  if (b && widgetAt(p) == b) b->click();
}

void WidgetPointer::afterUpdate() {
  const Input& in = engine_.input();
  Vector2 pointer = in.pointerPosition();
  // One walk answers both questions at the pointer; its answer is reused for the press
  // below unless a handler or a widget has run in between (it may have changed the layout).
  hit_ = hitAtPointer(pointer, in.pointerDown() || in.pointerUp());
  hitPoint_ = pointer;
  hitValid_ = true;
  if (in.pointerFromTouch()) {
    // The first finger also drives the pointer; the finger itself reaches the widgets below,
    // so the pointer neither presses nor hovers (a touch screen has no hover).
    hovered_ = nullptr;
    pointerOver_ = hit_.target;
  } else {
    hovered_ = dynamic_cast<Button*>(hit_.widget);
    if (GameObject* now = hit_.target; now != pointerOver_.get()) {
      Ref<GameObject> left = pointerOver_;
      pointerOver_ = now;
      hitValid_ = false;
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
          hitValid_ = false;
          notify(over.get(), PointerCall::Exit);
        }
        break;
      default: break;
    }
  }
  hitValid_ = false;  // the next frame may have a new layout
}

}  // namespace vantrel
