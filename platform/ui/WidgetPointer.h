#pragma once
#include <map>
#include <vector>

#include "platform/runtime/Engine.h"
#include "platform/object/Object.h"
#include "platform/ui/LayoutPrint.h"

namespace vantrel {

class Button;
class Canvas;
class Slider;

// Takes the pointer and the touches of each frame to the widgets under them: the topmost
// usable Button or Slider (by canvas order, then tree order) that has a rect, where touches
// reach it. A press and a release on the same button click it; a press on a slider sets
// its value at that point and drags it until released. Hover and press are kept for the
// window to draw. Joins the frame after the frame ticks, so the window and a scenario's
// `pointer` and `touch` lines drive the widgets alike.
//
// Behaviours that implement IPointerHandler hear the press, the release and the leaving:
// the target is the topmost usable widget with a rect of any kind (Button, Slider, Image,
// TextLabel) under the point, or its nearest ancestor that has such a behaviour. A press
// sends pointer-down to it; the release sends pointer-up to the object that took the press,
// wherever it ends; the pointer moving off the object it is over, or a press moving off the
// object it began on, sends pointer-exit.
//
// The walk at the pointer runs when the pointer moves, a button changes, or something the
// walk reads has changed since the last frame (see LayoutPrint); otherwise the last frame's
// answer stands.
class WidgetPointer final : public EngineSubsystem {
 public:
  explicit WidgetPointer(Engine& engine);
  ~WidgetPointer() override;

  void afterUpdate() override;

  const Button* hovered() const { return hovered_.get(); }
  // Whether a finger or the pointer holds this button down.
  bool pressed(const Button* b) const;

  // The topmost usable button or slider at a screen point (null for none).
  Component* widgetAt(Vector2 screen) const;
  // The object whose pointer handlers a press at a screen point reaches (null for none).
  GameObject* pointerTargetAt(Vector2 screen) const;

 private:
  struct Hit {
    Component* widget = nullptr;   // what widgetAt answers
    GameObject* target = nullptr;  // what pointerTargetAt answers
  };
  // Both answers at a point from one walk of the canvases.
  Hit hitTest(Vector2 screen) const;
  Hit hitTest(Vector2 screen, const std::vector<Canvas*>& canvases) const;
  // The answer at the pointer this frame: last frame's while the pointer, its buttons and
  // everything the walk reads are unchanged and what it found is still alive.
  Hit hitAtPointer(Vector2 pointer, bool buttonChanged);

  struct Press {
    Ref<Component> widget;
    Ref<GameObject> target;  // took pointer-down; hears pointer-up
    Ref<GameObject> over;    // the press is still on it; hears pointer-exit when it moves off
  };
  void down(int id, Vector2 p);
  void moved(int id, Vector2 p);
  void up(int id, Vector2 p);

  Engine& engine_;
  Ref<Button> hovered_;
  Ref<GameObject> pointerOver_;  // the pointer's target under it, pressed or not
  std::map<int, Press> presses_;  // by finger id; -1 is the pointer
  // The walk at the pointer this frame, while nothing has been called since.
  Hit hit_;
  Vector2 hitPoint_;
  bool hitValid_ = false;
  // The last walk at the pointer made by afterUpdate, and what it read.
  LayoutPrint print_;
  Hit still_;
  Ref<Component> stillWidget_;
  Ref<GameObject> stillTarget_;
  Vector2 stillPoint_;
  bool stillValid_ = false;
};

}  // namespace vantrel
