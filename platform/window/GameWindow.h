#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/Engine.h"

namespace vantrel {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  std::string title = "Vantrel";
  bool touchEmulation = false;  // the mouse is one finger; Q/E tilt the device
  bool drawEveryFrame = true;   // false: draw only for screenshots (scenario runs)
  bool visible = true;
  // Hooks for the app. beforeFrame gets the exact step of each frame run() is about to run;
  // resized the picture's new size; functionKey a function key pressed down (5 for F5...,
  // F11 stays fullscreen): when it returns true the key is taken and the game's input never
  // sees it, down or up.
  std::function<void(float dt)> beforeFrame;
  std::function<void(int width, int height)> resized;
  std::function<bool(int number)> functionKey;
};

// The game's window: SDL2 with an OpenGL 3.3 core context. It joins the engine's frame
// (drawing every camera, then the canvases and the touch rig), feeds SDL's keyboard,
// mouse and touch events into the engine's injectable input, honours the app's pointer
// lock and screen size, and toggles fullscreen with F11.
class GameWindow final : public EngineSubsystem {
 public:
  // Whether a display is there to open a window on (X11 or Wayland).
  static bool displayAvailable();
  // Opens the window for an engine; null with *why set when SDL or OpenGL cannot start.
  static std::unique_ptr<GameWindow> open(Engine& engine, const WindowOptions& options, std::string* why);
  ~GameWindow() override;
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Takes the events waiting since the last call into the engine's input; false once the
  // window has been closed (or the app asked to quit).
  bool pumpEvents();
  // Keeps the window answering while something else drives the game (a replay being
  // watched): takes the waiting events without passing any to the engine's input; false once
  // the window has been closed.
  bool discardEvents();
  // Runs the game until the window closes: events, one engine frame of the real time
  // elapsed, the picture, then waiting out the target frame rate (60 when unset).
  void run();
  void draw() override;  // part of the engine's frame
  void present();        // shows the picture drawn this frame
  // Draws the current state and waits until the GPU is done (benchmarks of the drawing).
  void drawAndFinish();

  // Draws the current frame and writes it as a PNG; false with *why on failure (a GL
  // error while drawing counts as one).
  bool screenshot(const std::filesystem::path& file, std::string* why);
  // GL errors seen while drawing since the window opened.
  int glErrorCount() const;
  // "<vendor> <renderer>, OpenGL <version>".
  std::string rendererName() const;
  // Draw calls and mesh instances of the last picture.
  int lastDrawCalls() const;
  int lastInstances() const;
  void setSize(int width, int height);

 private:
  struct Impl;
  explicit GameWindow(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace vantrel
