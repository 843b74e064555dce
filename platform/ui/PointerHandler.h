#pragma once

namespace vantrel {

// A behaviour on a widget's object that wants the pointer's press, release and leaving
// (beside the click a Button takes). The user-interface pointer events deliver them to the
// topmost usable widget under the pointer or a touch, in the window and from a scenario's
// `pointer` and `touch` lines alike.
class IPointerHandler {
 public:
  virtual void onPointerDown() {}
  virtual void onPointerUp() {}
  virtual void onPointerExit() {}

 protected:
  ~IPointerHandler() = default;
};

}  // namespace vantrel
