/*
 * Turns SDL game controller events into input for the engine. Device events open and close entries
 * in pads_, keyed by joystick instance id; button events are injected at once, while axis events
 * only store a scaled value that axes() reads when asked. held_ is shared by the pads and counts
 * the presses behind each name, so a name reaches the input once when first pressed and once when
 * the last press ends.
 */
#include "platform/window/Gamepad.h"

#include "platform/window/WindowLibraries.h"

#include <algorithm>
#include <cmath>

#include "platform/services/Input.h"

namespace vantrel {

namespace {

// Sticks rest a little off centre; below this they count as let go.
constexpr float kDeadZone = 0.15f;
// A full right stick turns as far in a frame as this many pixels of mouse motion.
constexpr float kLookSpeed = 12.0f;

// Rescales what lies beyond the dead zone so that the value grows from 0 at its edge instead of
// jumping: 0.15 gives 0, 0.575 gives 0.5 and 1 gives 1. The sign is kept.
float deadZone(float v) {
  float a = std::fabs(v);
  if (a < kDeadZone) return 0;
  return std::copysign((a - kDeadZone) / (1 - kDeadZone), v);
}

// The clamp is for the lowest raw value: -32768 / 32767 falls just below -1.
float scaled(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

float largest(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

}  // namespace

PadAxes padAxes(const PadSticks& s) {
  PadAxes a;
  a.horizontal = deadZone(s.leftX);
  // Both pedals fully down cancel out to 0.
  float pedals = deadZone(s.rightTrigger) - deadZone(s.leftTrigger);
  // Stick and pedals add up, so a full stick with a full right trigger would reach 2 without the
  // clamp.
  a.vertical = std::clamp(deadZone(s.leftY) + pedals, -1.0f, 1.0f);
  // The window scales a frame's mouse motion by 0.1 into the look axes.
  a.mouseX = deadZone(s.rightX) * kLookSpeed * 0.1f;
  a.mouseY = deadZone(s.rightY) * kLookSpeed * 0.1f;
  return a;
}

// Both shoulder buttons share the name "Run", which is one reason why button() counts presses
// instead of keeping a flag.
PadButtonAction padButtonAction(int sdlButton) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A: return {"Jump", ""};
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return {"Run", ""};
    case SDL_CONTROLLER_BUTTON_START: return {"Pause", ""};
    case SDL_CONTROLLER_BUTTON_BACK: return {"", "escape"};
    default: return {};
  }
}

std::string padButtonName(int sdlButton) {
  if (!loadWindowLibraries(nullptr)) return "";
  const char* n = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(sdlButton));
  return n ? n : "";
}

Gamepads::Gamepads(Input& input) : input_(input) {
  // SDL may be called only once its library is loaded, hence the order of the test. started_
  // remembers whether the destructor has a subsystem start to undo.
  started_ = loadWindowLibraries(nullptr) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  // Controllers already plugged in arrive as "device added" events too.
}

Gamepads::~Gamepads() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.controller));
  pads_.clear();
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::open(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) return;
  int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  // SDL counts the opens of a controller, so for one already in pads_ the extra open is given back
  // and the existing entry keeps its sticks.
  if (pads_.count(id)) {
    SDL_GameControllerClose(c);
    return;
  }
  pads_[id].controller = c;
}

void Gamepads::close(int instanceId) {
  auto it = pads_.find(instanceId);
  if (it == pads_.end()) return;
  SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second.controller));
  pads_.erase(it);
  // A controller pulled out while a button was held: every controller button and key held
  // is let go (a second pad still held down is pressed again with its next press).
  for (auto& [name, count] : held_) {
    // Names that are not held get no release event.
    if (count == 0) continue;
    count = 0;
    if (name.rfind("key:", 0) == 0) input_.injectKey(name.substr(4), false);
    else input_.injectButton(name, false);
  }
}

// A name is injected only when its count leaves or reaches 0. With both shoulders: left down 0 to
// 1 presses "Run", right down 1 to 2 and left up 2 to 1 do nothing, right up 1 to 0 lets go.
void Gamepads::button(int sdlButton, bool down) {
  PadButtonAction a = padButtonAction(sdlButton);
  auto press = [&](const std::string& slot, auto inject) {
    int& count = held_[slot];
    int before = count;
    // close() may have zeroed the count while another pad still holds the button. Its later
    // release must not take the count to -1, or the next press would only bring it back to 0 and
    // be lost.
    count = std::max(0, count + (down ? 1 : -1));
    if ((before == 0) != (count == 0)) inject(count > 0);
  };
  if (!a.button.empty()) press(a.button, [&](bool d) { input_.injectButton(a.button, d); });
  if (!a.key.empty()) press("key:" + a.key, [&](bool d) { input_.injectKey(a.key, d); });
}

bool Gamepads::handle(const SDL_Event& e) {
  switch (e.type) {
    // For an added device, which is a device index; in the other controller events it is the
    // instance id that keys pads_.
    case SDL_CONTROLLERDEVICEADDED: open(e.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: close(e.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (pads_.count(e.cbutton.which)) button(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    case SDL_CONTROLLERAXISMOTION: {
      auto it = pads_.find(e.caxis.which);
      if (it == pads_.end()) return true;
      // The value stays until the next motion event of that axis, so a stick held still keeps
      // counting in axes().
      PadSticks& s = it->second.sticks;
      float v = scaled(e.caxis.value);
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: s.leftX = v; break;
        case SDL_CONTROLLER_AXIS_LEFTY: s.leftY = -v; break;  // SDL's y points down
        case SDL_CONTROLLER_AXIS_RIGHTX: s.rightX = v; break;
        case SDL_CONTROLLER_AXIS_RIGHTY: s.rightY = -v; break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: s.leftTrigger = std::max(0.0f, v); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: s.rightTrigger = std::max(0.0f, v); break;
        default: break;
      }
      return true;
    }
    default: return false;
  }
}

// Taking the largest instead of the sum keeps two pads pushed the same way within the range of
// one; on a tie the earlier pad stays.
PadAxes Gamepads::axes() const {
  PadAxes all;
  for (const auto& [id, pad] : pads_) {
    PadAxes a = padAxes(pad.sticks);
    all.horizontal = largest(all.horizontal, a.horizontal);
    all.vertical = largest(all.vertical, a.vertical);
    all.mouseX = largest(all.mouseX, a.mouseX);
    all.mouseY = largest(all.mouseY, a.mouseY);
  }
  return all;
}

}  // namespace vantrel
