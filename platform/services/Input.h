#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace vantrel {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One injection into the input, as it was made: what a recorder of play sessions keeps.
struct InputEvent {
  enum class Kind { Key, Button, Axis, Pointer, PointerButton, Touch, Acceleration } kind = Kind::Key;
  std::string name;   // key, button or axis name
  bool down = false;  // key, button, pointer button
  float value = 0;    // axis value
  int id = 0;         // touch finger id
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;  // pointer or touch
  Vector3 acceleration;
};

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;
  Vector2 deltaPosition;
};

// The engine's input state for the current frame. Everything is injectable: the window
// and the scenario runner feed it the same way, and changes take effect at the start of
// the next frame ("down" and "up" last exactly one frame).
class Input {
 public:
  // ---- injection (applied at the start of the next frame)
  void injectKey(std::string name, bool down);
  void injectButton(std::string name, bool down);  // named buttons ("Jump", "Run", "Fire1"...)
  void setAxis(const std::string& name, float value);
  void injectPointer(Vector2 position);
  void injectPointerButton(bool down);
  void injectTouch(int id, TouchPhase phase, Vector2 position);
  void setAcceleration(Vector3 a);
  // Called with every injection as it is made (an empty function removes the listener).
  void setListener(std::function<void(const InputEvent&)> listener) { listener_ = std::move(listener); }

  // ---- frame
  void beginFrame();

  // ---- queries
  // Key names match whatever their case: the window reports "Space" and "J", game code and
  // scenarios ask for "space" and "j".
  bool getKey(std::string_view name) const { return containsKey(keysHeld_, name); }
  bool getKeyDown(std::string_view name) const { return containsKey(keysDown_, name); }
  bool getKeyUp(std::string_view name) const { return containsKey(keysUp_, name); }
  bool anyKey() const { return !keysHeld_.empty(); }
  bool getButton(std::string_view name) const { return contains(buttonsHeld_, name); }
  bool getButtonDown(std::string_view name) const { return contains(buttonsDown_, name); }
  bool getButtonUp(std::string_view name) const { return contains(buttonsUp_, name); }
  float getAxis(std::string_view name) const;
  float getAxisRaw(std::string_view name) const { return getAxis(name); }
  Vector2 pointerPosition() const { return pointer_; }
  bool pointerHeld() const { return pointerHeld_; }
  bool pointerDown() const { return pointerDown_; }
  bool pointerUp() const { return pointerUp_; }
  // As on phones, the first finger is also the pointer: while it is down the pointer is at
  // its position and the primary button is held (pressed the frame it begins, let go the
  // frame it ends). True while a touch drives the pointer, including the frame it lets go.
  bool pointerFromTouch() const { return pointerFromTouch_; }
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch* touchById(int id) const;
  Vector3 acceleration() const { return acceleration_; }

  // ---- the on-screen touch rig: its axes and buttons read the engine's axes and buttons of
  // the same names, except while one of its sticks or buttons is held, which then gives the value.
  void setRigAxisOverride(const std::string& name, float value) { rigAxes_[name] = value; }
  void clearRigAxisOverride(const std::string& name) { rigAxes_.erase(name); }
  void setRigButtonHeld(const std::string& name, bool held);  // takes effect next frame
  float rigAxis(std::string_view name) const;
  bool rigButton(std::string_view name) const;
  bool rigButtonDown(std::string_view name) const;
  bool rigButtonUp(std::string_view name) const;

 private:
  // Names are looked up as they are asked for, without building a string for each query.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  using NameSet = std::unordered_set<std::string, NameHash, std::equal_to<>>;
  template <class V>
  using NameMap = std::unordered_map<std::string, V, NameHash, std::equal_to<>>;
  static bool contains(const NameSet& s, std::string_view n) { return s.find(n) != s.end(); }
  static bool containsKey(const NameSet& s, std::string_view name);  // by the lower-case name
  static std::string keyName(std::string_view name);  // lower case
  struct PendingTouch {
    int id;
    TouchPhase phase;
    Vector2 position;
  };
  struct PendingPress {
    std::string name;
    bool down;
  };
  void touchDrivesPointer(const std::vector<int>& fresh);
  static void applyPresses(std::vector<PendingPress>& pending, NameSet& held, NameSet& down, NameSet& up);

  std::vector<PendingPress> pendingKeys_, pendingButtons_, pendingRigButtons_;
  NameSet keysHeld_, keysDown_, keysUp_;
  NameSet buttonsHeld_, buttonsDown_, buttonsUp_;
  NameSet rigHeld_, rigDown_, rigUp_;
  NameMap<float> axes_;
  NameMap<float> rigAxes_;
  Vector2 pointer_, pendingPointer_;
  bool pointerHeld_ = false, pointerDown_ = false, pointerUp_ = false;
  // Presses and releases not yet seen by a frame. A frame takes one change of the button, so
  // a click pressed and let go between two frames is down in one frame and up in the next.
  std::vector<bool> pendingPointerButtons_;
  std::vector<Touch> touches_;
  std::vector<PendingTouch> pendingTouches_;
  int pointerFinger_ = -1;         // the finger that holds the pointer, -1 for none
  bool pointerFromTouch_ = false;  // this frame's pointer state came from that finger
  Vector3 acceleration_;
  std::function<void(const InputEvent&)> listener_;
  void tell(const InputEvent& e) const {
    if (listener_) listener_(e);
  }
};

}  // namespace vantrel
