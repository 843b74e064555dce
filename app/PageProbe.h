#pragma once
// What the web page's tests ask the running game (emscripten builds): where an object is
// drawn, what a label says, a stored number, and every widget and on-screen control that is
// shown, so that a browser test finds the controls where the game puts them on any screen
// rather than guessing. The page calls it between frames:
//   Module.ccall('vantrel_probe', 'string', ['number', 'string'], [Module.vantrelProbe, QUERY])
// with QUERY one of
//   screen            "W H", the screen in pixels
//   where PATH        "x y w h" of the object's place (pixels from the bottom left), "" when
//                     it is not shown (see ScreenPlace)
//   text PATH         the object's TextLabel text
//   pref KEY          the stored int
//   layout            one line "PATH<TAB>x y w h" per shown widget with a rect of its own on a
//                     shown canvas, and per shown control of the 3D scene (an active collider
//                     on the UI layer or under a sprite) that a camera sees
// PATH names an object as the scenarios do ("HUD/Controls/Action", or a name).
#include <string>

namespace vantrel {

class Engine;

class PageProbe {
 public:
  explicit PageProbe(Engine& engine) : engine_(engine) {}
  // Tells the page where the probe is (Module.vantrelProbe); the probe must outlive the page,
  // which it does on the web: the game's scope is never left.
  void install();
  // The answer to one query ("" for an unknown query or object).
  const std::string& answer(const std::string& query);

 private:
  std::string layout() const;

  Engine& engine_;
  std::string answer_;
};

}  // namespace vantrel
