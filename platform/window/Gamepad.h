#pragma once
#include <map>
#include <string>

union SDL_Event;

namespace vantrel {

class Input;

// One controller's sticks and triggers as SDL reports them, scaled: sticks -1..1 with y up,
// triggers 0..1.
struct PadSticks {
  float leftX = 0, leftY = 0;
  float rightX = 0, rightY = 0;
  float leftTrigger = 0, rightTrigger = 0;
};

// What the sticks and triggers add to the named axes. The left stick walks and steers
// ("Horizontal"/"Vertical"), the right stick looks ("Mouse X"/"Mouse Y", in the units of a
// frame's mouse motion), and the triggers are the driving pedals: the right one accelerates
// (Vertical up), the left one brakes and reverses (Vertical down), as W and S do.
struct PadAxes {
  float horizontal = 0, vertical = 0;
  float mouseX = 0, mouseY = 0;
};
PadAxes padAxes(const PadSticks& s);

// What a controller button (an SDL_GameControllerButton) does: a named button, or a key of
// the keyboard it stands for. Unmapped buttons give empty names.
struct PadButtonAction {
  std::string button;  // "Jump", "Run", "Pause"
  std::string key;     // "escape" (the back key)
};
PadButtonAction padButtonAction(int sdlButton);
// The button an SDL_GameControllerButton is called by, as SDL names it ("a", "back"...).
std::string padButtonName(int sdlButton);

// The game controllers plugged in, opened and closed as they come and go, feeding the
// engine's input: buttons as they are pressed, sticks and triggers once per frame through
// axes() (added to the keyboard's values by the window).
class Gamepads {
 public:
  explicit Gamepads(Input& input);
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Takes a controller event (device added or removed, button, axis); false for other events.
  bool handle(const SDL_Event& e);
  // The sticks of every controller together (each axis the largest in size).
  PadAxes axes() const;
  int count() const { return static_cast<int>(pads_.size()); }

 private:
  void open(int deviceIndex);
  void close(int instanceId);
  void button(int sdlButton, bool down);

  struct Pad {
    void* controller = nullptr;  // SDL_GameController
    PadSticks sticks;
  };
  Input& input_;
  bool started_ = false;
  std::map<int, Pad> pads_;  // by joystick instance id
  std::map<std::string, int> held_;  // how many controllers hold each named button or key
};

}  // namespace vantrel
