#include "app/ScenarioScreenshot.h"

#include <chrono>
#include <thread>

#include "platform/runtime/Engine.h"
#include "platform/ui/WidgetPointer.h"
#include "platform/window/GameWindow.h"

namespace vantrel {

ScenarioDisplay::ScenarioDisplay() = default;
ScenarioDisplay::~ScenarioDisplay() = default;

bool ScenarioDisplay::open(Engine& engine, bool window, bool watch, std::string* why) {
  if (!window) {
    pointer_ = std::make_unique<WidgetPointer>(engine);
    return true;
  }
  if (!GameWindow::displayAvailable()) {
    *why = "--window needs a display (DISPLAY, WAYLAND_DISPLAY or SDL_VIDEODRIVER=offscreen)";
    return false;
  }
  WindowOptions options;
  options.drawEveryFrame = watch;  // else scenarios draw only the frames they photograph
  options.title = "Vantrel scenario";
  watch_ = watch;
  window_ = GameWindow::open(engine, options, why);
  if (!window_) *why = "cannot open the window: " + *why;
  return window_ != nullptr;
}

bool ScenarioDisplay::frameDone(float dt) {
  if (!window_ || !watch_) return true;
  window_->present();
  // Paced by the wall clock only for the person watching: the simulation runs on the
  // recorded steps either way.
  using Clock = std::chrono::steady_clock;
  double now = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
  if (shownAt_ >= 0 && now - shownAt_ < dt) {
    std::this_thread::sleep_for(std::chrono::duration<double>(dt - (now - shownAt_)));
    now = shownAt_ + dt;
  }
  shownAt_ = now;
  return window_->discardEvents();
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
