#include "app/ScenarioScreenshot.h"

#include "platform/runtime/Engine.h"
#include "platform/ui/WidgetPointer.h"
#include "platform/window/GameWindow.h"

namespace vantrel {

ScenarioDisplay::ScenarioDisplay() = default;
ScenarioDisplay::~ScenarioDisplay() = default;

bool ScenarioDisplay::open(Engine& engine, bool window, std::string* why) {
  if (!window) {
    pointer_ = std::make_unique<WidgetPointer>(engine);
    return true;
  }
  if (!GameWindow::displayAvailable()) {
    *why = "--window needs a display (DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER=offscreen)";
    return false;
  }
  WindowOptions options;
  options.drawEveryFrame = false;  // scenarios draw only the frames they photograph
  options.title = "Vantrel scenario";
  window_ = GameWindow::open(engine, options, why);
  if (!window_) *why = "cannot open the window: " + *why;
  return window_ != nullptr;
}

bool ScenarioDisplay::screenshot(Engine& engine, const std::string& file, std::string* why) {
  if (!window_) {
    *why = "screenshot: this run has no window (run it with vantrel run --window)";
    return false;
  }
  // A `screen W H` line sizes the picture too.
  const int w = engine.app().screenWidth(), h = engine.app().screenHeight();
  window_->setSize(w, h);
  return window_->screenshot(file, why);
}

}  // namespace vantrel
