#pragma once
#include <memory>
#include <string>

namespace vantrel {

class Engine;
class GameWindow;
class WidgetPointer;

// What a scenario run draws to: with --window the real window (its widgets take the
// pointer and touches through it), else nothing but the widget pointer, so `pointer` and
// `touch` lines reach buttons headless the same way.
class ScenarioDisplay {
 public:
  // Opens the window when asked; false with *why when it cannot be opened.
  // With `watch` the window draws every frame and shows it at the pace of the frame steps
  // (a replay watched by a person); the window's own input never reaches the engine.
  bool open(Engine& engine, bool window, bool watch, std::string* why);
  // After each frame of `dt` seconds: shows it when watching. False once the window is closed.
  bool frameDone(float dt);
  ScenarioDisplay();
  ~ScenarioDisplay();
  // The `screenshot FILE` command: draws the current frame and writes it as a PNG.
  bool screenshot(Engine& engine, const std::string& file, std::string* why);

 private:
  std::unique_ptr<GameWindow> window_;
  std::unique_ptr<WidgetPointer> pointer_;
  bool watch_ = false;
  double shownAt_ = -1;  // steady-clock seconds the last frame was shown at
};

}  // namespace vantrel
