#ifdef __EMSCRIPTEN__
#include "platform/window/WebPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace vantrel::webpage {

namespace {

struct MotionState {
  bool seen = false;
  Vector3 value;
};

// One page has one window and one sensor: the state the browser's callbacks write.
MotionState& motionState() {
  static MotionState state;
  return state;
}

void frameThunk(void* arg) {
  auto* frame = static_cast<std::function<bool()>*>(arg);
  if (!(*frame)()) {
    emscripten_cancel_main_loop();
    EM_ASM({
      if (typeof Module.onGameEnded === 'function') Module.onGameEnded();
    });
  }
}

EM_BOOL onMotion(int, const EmscriptenDeviceMotionEvent* e, void*) {
  if (!(e->supportedFields & EMSCRIPTEN_DEVICE_MOTION_EVENT_SUPPORTS_ACCELERATION_INCLUDING_GRAVITY)) return EM_FALSE;
  // The sensor reads in the device's own axes (portrait); turn them to the screen's.
  EmscriptenOrientationChangeEvent o{};
  const double angle = emscripten_get_orientation_status(&o) == EMSCRIPTEN_RESULT_SUCCESS ? o.orientationAngle : 0;
  const double a = angle * M_PI / 180.0;
  const double x = e->accelerationIncludingGravityX, y = e->accelerationIncludingGravityY,
               z = e->accelerationIncludingGravityZ;
  const double sx = x * std::cos(a) - y * std::sin(a), sy = x * std::sin(a) + y * std::cos(a);
  // The browser reports the push against gravity in m/s^2 (face up reads +9.81 on z); the
  // game reads gravity itself in g (face up is z = -1).
  constexpr double g = 9.80665;
  MotionState& m = motionState();
  m.value = Vector3(static_cast<float>(-sx / g), static_cast<float>(-sy / g), static_cast<float>(-z / g));
  m.seen = true;
  return EM_FALSE;
}

}  // namespace

void runFrames(std::function<bool()> frame) {
  // Kept for the page's life: the loop ends only with the page.
  auto* kept = new std::function<bool()>(std::move(frame));
  emscripten_set_main_loop_arg(frameThunk, kept, 0, 1);
  __builtin_unreachable();
}

void watchMotion() { emscripten_set_devicemotion_callback(nullptr, EM_FALSE, onMotion); }

std::optional<Vector3> motion() {
  const MotionState& m = motionState();
  if (!m.seen) return std::nullopt;
  return m.value;
}

void publishState(const std::string& scene, int glErrors) {
  static std::string lastScene;
  static int lastErrors = -1;
  if (scene != lastScene) {
    lastScene = scene;
    EM_ASM({ Module.vantrelScene = UTF8ToString($0); }, scene.c_str());
  }
  if (glErrors != lastErrors) {
    lastErrors = glErrors;
    EM_ASM({ Module.vantrelGlErrors = $0; }, glErrors);
  }
}

int framesPerPaint() {
  const int n = EM_ASM_INT({ return Module.vantrelFramesPerPaint | 0; });
  return std::clamp(n, 1, 8);
}

void canvasCssSize(int* width, int* height) {
  double w = 0, h = 0;
  if (emscripten_get_element_css_size("#canvas", &w, &h) != EMSCRIPTEN_RESULT_SUCCESS) w = h = 0;
  *width = static_cast<int>(std::lround(w));
  *height = static_cast<int>(std::lround(h));
}

}  // namespace vantrel::webpage
#endif
