/*
 * Gathers injected input between frames and turns it into the state that the queries read. Keys,
 * buttons, rig buttons, touches and pointer changes wait in pending lists until beginFrame()
 * applies them, while axis values and acceleration go straight to what their getters return.
 * beginFrame() also clears the previous frame's down and up marks, so it has to run once per frame
 * before game code asks. It settles touches before the mouse button, because a finger holding the
 * pointer takes precedence.
 */
#include "platform/services/Input.h"

#include <algorithm>
#include <cctype>

namespace vantrel {

using Kind = InputEvent::Kind;

namespace {
InputEvent event(Kind kind) {
  InputEvent e;
  e.kind = kind;
  return e;
}
InputEvent press(Kind kind, const std::string& name, bool down) {
  InputEvent e = event(kind);
  e.name = name;
  e.down = down;
  return e;
}
}  // namespace

std::string Input::keyName(std::string_view name) {
  std::string lower(name);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which a plain char may hold.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Key sets hold lower-case names, since injectKey() stores them through keyName(), so a query with
// capitals has to be lowered before it can match.
bool Input::containsKey(const NameSet& s, std::string_view name) {
  // Game code asks in lower case already; other names are lowered on the stack when short.
  if (std::none_of(name.begin(), name.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)); }))
    return contains(s, name);
  char lower[32];
  // A name of exactly 32 characters still fits, as the buffer needs no terminator; from 33 on a
  // heap string is built instead.
  if (name.size() > sizeof lower) return contains(s, keyName(name));
  for (size_t i = 0; i < name.size(); ++i) lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
  return contains(s, std::string_view(lower, name.size()));
}

void Input::injectKey(std::string name, bool down) {
  // The listener sees the name in the case it was injected with; only the queued copy is lowered.
  if (listener_) tell(press(Kind::Key, name, down));
  pendingKeys_.push_back({keyName(name), down});
}
void Input::injectButton(std::string name, bool down) {
  if (listener_) tell(press(Kind::Button, name, down));
  // Button names keep their case, so "Jump" and "jump" are two buttons. The name is moved only
  // after the listener's event has copied it.
  pendingButtons_.push_back({std::move(name), down});
}
void Input::setAxis(const std::string& name, float value) {
  if (listener_) {
    InputEvent e = event(Kind::Axis);
    e.name = name;
    e.value = value;
    tell(e);
  }
  axes_[name] = value;
}
void Input::injectPointer(Vector2 position) {
  if (listener_) {
    InputEvent e = event(Kind::Pointer);
    e.position = position;
    tell(e);
  }
  // Positions are not queued: when several arrive between two frames, the last one wins.
  pendingPointer_ = position;
}
void Input::injectPointerButton(bool down) {
  if (listener_) tell(press(Kind::PointerButton, {}, down));
  pendingPointerButtons_.push_back(down);
}
void Input::setAcceleration(Vector3 a) {
  if (listener_) {
    InputEvent e = event(Kind::Acceleration);
    e.acceleration = a;
    tell(e);
  }
  acceleration_ = a;
}
// Unlike the inject calls, this tells the listener nothing.
void Input::setRigButtonHeld(const std::string& name, bool held) { pendingRigButtons_.push_back({name, held}); }

void Input::injectTouch(int id, TouchPhase phase, Vector2 position) {
  if (listener_) {
    InputEvent e = event(Kind::Touch);
    e.id = id;
    e.phase = phase;
    e.position = position;
    tell(e);
  }
  pendingTouches_.push_back({id, phase, position});
}

// Replays one queue in order against the held set, so that only real changes reach down and up:
// pressing a held name or releasing one that is not held adds nothing. If "j" is pressed and
// released between two frames, it ends up in both down and up but not in held, so that frame sees
// the tap through getKeyDown() and getKeyUp() while getKey() is false.
void Input::applyPresses(std::vector<PendingPress>& pending, NameSet& held, NameSet& down, NameSet& up) {
  down.clear();
  up.clear();
  for (auto& p : pending) {
    if (p.down) {
      if (held.insert(p.name).second) down.insert(p.name);
    } else if (held.erase(p.name)) {
      up.insert(p.name);
    }
  }
  pending.clear();
}

void Input::beginFrame() {
  applyPresses(pendingKeys_, keysHeld_, keysDown_, keysUp_);
  applyPresses(pendingButtons_, buttonsHeld_, buttonsDown_, buttonsUp_);
  applyPresses(pendingRigButtons_, rigHeld_, rigDown_, rigUp_);

  // Touches that ended last frame go away; the others stand still unless moved again.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2();
  }
  std::vector<int> fresh;  // fingers that came down since the last frame
  for (auto& p : pendingTouches_) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == p.id; });
    if (it == touches_.end()) {
      // An end for a finger that is not listed has nothing to finish, so it adds no touch.
      if (p.phase == TouchPhase::Ended || p.phase == TouchPhase::Canceled) continue;
      touches_.push_back({p.id, TouchPhase::Began, p.position, Vector2()});
      // Recorded apart from the phase, because a later event in this loop may turn Began into
      // Moved or Ended, and touchDrivesPointer() must still know that the finger is new.
      fresh.push_back(p.id);
      continue;
    }
    it->deltaPosition = p.position - it->position;
    it->position = p.position;
    // A second Began for a listed finger counts as a move, which keeps one entry per finger id.
    it->phase = p.phase == TouchPhase::Began ? TouchPhase::Moved : p.phase;
  }
  pendingTouches_.clear();

  // Set before touchDrivesPointer(), which replaces it with the finger's position when a touch is
  // in charge.
  pointer_ = pendingPointer_;
  pointerDown_ = pointerUp_ = false;
  touchDrivesPointer(fresh);
  if (pointerFromTouch_) return;  // presses of the mouse wait until the finger is up
  // Presses that change nothing (down while held) are dropped; the first real change is this
  // frame's, the rest wait for the frames after.
  while (!pendingPointerButtons_.empty() && pendingPointerButtons_.front() == pointerHeld_)
    pendingPointerButtons_.erase(pendingPointerButtons_.begin());
  if (!pendingPointerButtons_.empty()) {
    pointerHeld_ = pendingPointerButtons_.front();
    (pointerHeld_ ? pointerDown_ : pointerUp_) = true;
    pendingPointerButtons_.erase(pendingPointerButtons_.begin());
  }
}

void Input::touchDrivesPointer(const std::vector<int>& fresh) {
  pointerFromTouch_ = false;
  if (pointerFinger_ < 0) {
    // A finger that begins while no other one holds the pointer takes it. A touch seen only
    // as ended began and ended between two frames: it presses now and lets go next frame.
    for (const Touch& t : touches_) {
      // Only fresh fingers qualify, so one that was already down when the holding finger lifted
      // does not take the pointer over.
      if (std::find(fresh.begin(), fresh.end(), t.fingerId) == fresh.end() || t.phase == TouchPhase::Canceled) continue;
      pointerFinger_ = t.fingerId;
      pointerFromTouch_ = true;
      // The pending position is set too, so the pointer stays where the finger was after it lifts,
      // until a new position is injected.
      pointer_ = pendingPointer_ = t.position;
      // If the mouse already holds the button, the finger joins that press without a second down
      // mark.
      if (!pointerHeld_) pointerHeld_ = pointerDown_ = true;
      if (t.phase == TouchPhase::Ended) {
        // The release goes to the front, ahead of any waiting mouse changes, because beginFrame()
        // takes them from there.
        pendingPointerButtons_.insert(pendingPointerButtons_.begin(), false);
        pointerFinger_ = -1;
      }
      return;
    }
    return;
  }
  const Touch* t = touchById(pointerFinger_);
  // Stays true in the frame of the release, so beginFrame() returns before a waiting mouse press
  // can mix with the up mark.
  pointerFromTouch_ = true;
  if (t) pointer_ = pendingPointer_ = t->position;
  if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
    pointerFinger_ = -1;
    if (pointerHeld_) {
      pointerHeld_ = false;
      pointerUp_ = true;
    }
  }
}

float Input::getAxis(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

// The returned pointer is into touches_, so it must not be kept past the next beginFrame(), which
// erases and adds entries.
const Touch* Input::touchById(int id) const {
  for (auto& t : touches_)
    if (t.fingerId == id) return &t;
  return nullptr;
}

float Input::rigAxis(std::string_view name) const {
  auto it = rigAxes_.find(name);
  return it != rigAxes_.end() ? it->second : getAxis(name);
}
bool Input::rigButton(std::string_view name) const { return contains(rigHeld_, name) || getButton(name); }
bool Input::rigButtonDown(std::string_view name) const { return contains(rigDown_, name) || getButtonDown(name); }
bool Input::rigButtonUp(std::string_view name) const { return contains(rigUp_, name) || getButtonUp(name); }

}  // namespace vantrel
