/*
 * Opens an SDL window with an OpenGL context, feeds its keyboard, mouse, touch and controller
 * events into the engine's input, and draws the scene with the interface over it. open() builds
 * the window, the context and then the renderers, and registers the window with the engine. run()
 * then repeats one cycle: pumpEvents() turns queued events into input and axes, the engine
 * advances a frame, and present() swaps the buffers. Impl holds the state these steps share,
 * including events put off to the next frame. Sizes and positions passed to the engine are in
 * drawable pixels, with y upwards.
 */
#include "platform/window/GameWindow.h"

#include "platform/window/WindowLibraries.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include "platform/window/GlApi.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "platform/services/AppServices.h"
#include "platform/content/SceneManager.h"
#include "platform/ui/WidgetPointer.h"
#include "platform/window/Gamepad.h"
#include "platform/window/GlResources.h"
#include "platform/window/ImageFile.h"
#include "platform/window/SceneRenderer.h"
#include "platform/window/UiRenderer.h"
#include "platform/window/WebPage.h"


namespace vantrel {

// Everything the window owns, plus the input state that lasts from one frame to the next. The
// handles start null, so the destructor can clean up after an open() that stopped halfway.
struct GameWindow::Impl {
  Engine& engine;
  WindowOptions options;
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  std::unique_ptr<TextureCache> textures;
  std::unique_ptr<TextCache> text;
  std::unique_ptr<QuadBatch> batch;
  std::unique_ptr<WidgetPointer> pointer;
  std::unique_ptr<SceneRenderer> scene;
  std::unique_ptr<UiRenderer> ui;
  std::unique_ptr<Gamepads> pads;
  // Counts each OpenGL error renderAll() finds, including those no longer logged; screenshot()
  // compares it before and after drawing.
  int glErrors = 0;
  bool closed = false;

  // Keyboard and mouse state the named axes are made from.
  std::set<SDL_Keycode> held;
  // Mouse travel gathered by pumpEvents() since axes() last ran, with y already turned to point
  // up.
  float mouseDx = 0, mouseDy = 0;
  bool rightHeld = false, leftHeld = false;
  float tilt = 0;
  // SDL's finger ids, which can be large, mapped to the small numbers the engine sees. An entry
  // lives from finger down to finger up.
  std::map<SDL_FingerID, int> fingers;
  // Starts at 1 because the finger emulated from the mouse is number 0. It is never reset, so a
  // new touch does not reuse the number of an earlier one.
  int nextFinger = 1;
  // The pointer lock last handed to SDL, so that axes() calls SDL only when the engine's wish
  // changes.
  bool lockedShown = false;
  std::set<SDL_Keycode> taken;  // function keys an app hook took when they went down
  // The engine's input sees one change of a key, button or finger per frame; a quicker
  // press and release (a fast click, a tap) waits here for the next frame.
  std::vector<SDL_Event> carried;
  std::set<long long> changedThisFrame;

  // Whether an event changes something that already changed this frame (then it waits).
  bool conflicts(const SDL_Event& e) {
    // The kind of control goes in the bits from 40 up and its code below them, so key 1, mouse
    // button 1 and finger 1 give three different entries.
    long long key = 0;
    switch (e.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (e.key.repeat) return false;
        key = (1LL << 40) | static_cast<unsigned>(e.key.keysym.sym);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: key = (2LL << 40) | e.button.button; break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP: key = (3LL << 40) | (static_cast<long long>(e.tfinger.fingerId) & 0xFFFFFFFFFFLL); break;
      default: return false;
    }
    // insert() reports false when the key is already in the set. A press is therefore recorded and
    // let through, and the release of the same control in the same frame is the one that
    // conflicts.
    return !changedThisFrame.insert(key).second;
  }

  explicit Impl(Engine& e) : engine(e) {}
  // Order matters: ui goes before the batch, caches and pointer it was given, and everything that
  // draws goes before the OpenGL context, which goes before its window. The last call balances the
  // SDL_InitSubSystem in open(), also when open() fails after creating the Impl.
  ~Impl() {
    pads.reset();
    ui.reset();
    scene.reset();
    batch.reset();
    text.reset();
    textures.reset();
    pointer.reset();
    if (gl) SDL_GL_DeleteContext(gl);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void drawableSize(int* w, int* h) const { SDL_GL_GetDrawableSize(window, w, h); }

  // Mouse position in pixels from the bottom left of the picture.
  Vector2 toScreen(int x, int y) const {
    // SDL gives the mouse in window units from the top left, while a high-density screen has more
    // pixels than units. With an 800x600 window on a 1600x1200 drawable, the mouse at (100, 50)
    // becomes (200, 1100).
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    drawableSize(&dw, &dh);
    float sx = static_cast<float>(dw) / std::max(1, ww), sy = static_cast<float>(dh) / std::max(1, wh);
    return {x * sx, dh - y * sy};
  }

  void syncScreen() {
    int w = 0, h = 0;
    drawableSize(&w, &h);
    // A zero size, as a minimised window may report, is not passed on, so the engine keeps its
    // last real size. The resized hook runs after the engine has the new size, and only when it
    // differs.
    if (w > 0 && h > 0 && (w != engine.app().screenWidth() || h != engine.app().screenHeight())) {
      engine.app().setScreenSize(w, h);
      if (options.resized) options.resized(w, h);
    }
  }

  void renderAll() {
    int w = 0, h = 0;
    drawableSize(&w, &h);
    if (w <= 0 || h <= 0) return;
    scene->render(w, h);
    ui->render(w, h);
    // OpenGL can hold several error flags, so they are read until none is left. The first five are
    // logged and the rest only counted, which keeps a fault repeated each frame from flooding the
    // log.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
      if (glErrors++ < 5) engine.log().error("OpenGL error " + std::to_string(e) + " while drawing");
    }
  }

  bool down(SDL_Keycode k) const { return held.count(k) != 0; }

  void key(const SDL_KeyboardEvent& e, bool isDown) {
    if (e.repeat) return;
    SDL_Keycode k = e.keysym.sym;
    // The release of a key the hook took is swallowed as well; otherwise the engine would see a
    // key go up that never went down.
    if (!isDown && taken.erase(k)) return;
    // The hook gets 1 for F1 up to 12 for F12, and returns true to keep the key from the engine.
    // F11 is never offered, as it switches full screen below.
    if (isDown && k >= SDLK_F1 && k <= SDLK_F12 && k != SDLK_F11 && options.functionKey &&
        options.functionKey(static_cast<int>(k - SDLK_F1) + 1)) {
      taken.insert(k);
      return;
    }
    if (isDown) held.insert(k);
    else held.erase(k);
    Input& in = engine.input();
    in.injectKey(SDL_GetKeyName(k), isDown);
    if (k == SDLK_p) in.injectButton("Pause", isDown);
    if (k == SDLK_SPACE) in.injectButton("Jump", isDown);
    if (k == SDLK_LSHIFT || k == SDLK_RSHIFT) {
      // Either shift key runs. With both held, letting one go leaves run true, so no release is
      // sent until the second one is up as well.
      bool run = down(SDLK_LSHIFT) || down(SDLK_RSHIFT);
      if (run != (in.getButton("Run") || false)) in.injectButton("Run", run);
    }
    if (isDown && k == SDLK_F11) {
      bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
      SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
  }

  void pointerEvent(Vector2 p, int phase) {  // phase: 0 move, 1 down, 2 up
    Input& in = engine.input();
    // Under touch emulation the left button acts as finger 0, and a move counts as a drag only
    // while it is held. The pointer position is still updated, but no pointer button is sent.
    if (options.touchEmulation) {
      if (phase == 1) in.injectTouch(0, TouchPhase::Began, p);
      else if (phase == 2) in.injectTouch(0, TouchPhase::Ended, p);
      else if (leftHeld) in.injectTouch(0, TouchPhase::Moved, p);
      in.injectPointer(p);
      return;
    }
    in.injectPointer(p);
    if (phase == 1) in.injectPointerButton(true);
    if (phase == 2) in.injectPointerButton(false);
  }

  void finger(const SDL_TouchFingerEvent& f, TouchPhase phase) {
    int w = 0, h = 0;
    drawableSize(&w, &h);
    // SDL gives finger positions as fractions from the top left, so y is flipped: 0.25 on a
    // drawable 800 pixels high becomes 600.
    Vector2 p(f.x * w, (1 - f.y) * h);
    if (phase == TouchPhase::Began) fingers[f.fingerId] = nextFinger++;
    auto it = fingers.find(f.fingerId);
    // A move or release of a finger whose start was not seen has no number, and is dropped.
    if (it == fingers.end()) return;
    engine.input().injectTouch(it->second, phase, p);
    if (phase == TouchPhase::Ended) fingers.erase(it);
  }

  // The named axes from the keys and the mouse, once per frame.
  void axes() {
    Input& in = engine.input();
    auto k = [&](SDL_Keycode a, SDL_Keycode b) { return down(a) || down(b) ? 1.0f : 0.0f; };
    // A game controller's sticks and pedals add to the keys, within full travel.
    PadAxes pad = pads ? pads->axes() : PadAxes{};
    // Opposite keys cancel to 0, and a full key plus a half-pushed stick gives 1, not 1.5.
    auto both = [](float keys, float stick) { return std::clamp(keys + stick, -1.0f, 1.0f); };
    in.setAxis("Horizontal", both(k(SDLK_d, SDLK_RIGHT) - k(SDLK_a, SDLK_LEFT), pad.horizontal));
    in.setAxis("Vertical", both(k(SDLK_w, SDLK_UP) - k(SDLK_s, SDLK_DOWN), pad.vertical));
    in.setAxis("Mouse X", mouseDx * 0.1f + pad.mouseX);
    in.setAxis("Mouse Y", mouseDy * 0.1f + pad.mouseY);
    // Cleared once used, so that a movement counts in one frame and the view stops when the mouse
    // does.
    mouseDx = mouseDy = 0;
    if (options.touchEmulation) {
      // Q and E tilt the device to the left and right, and it levels out when let go.
      float target = (down(SDLK_e) ? 0.6f : 0.0f) - (down(SDLK_q) ? 0.6f : 0.0f);
      // Each call covers a quarter of the remaining way: holding E from level gives 0.15, then
      // 0.2625, closing in on 0.6.
      tilt += (target - tilt) * 0.25f;
      in.setAcceleration(Vector3(tilt, -0.2f, -0.97f));
    }
#ifdef __EMSCRIPTEN__
    // A phone's own motion sensor, once the browser has sent a reading.
    if (auto reading = webpage::motion()) in.setAcceleration(*reading);
#endif
    bool locked = engine.app().pointerLocked();
    if (locked != lockedShown) {
      SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
      lockedShown = locked;
    }
  }
};

// Tells whether opening a window is worth trying: a non-empty X11 or Wayland display variable, or
// SDL's offscreen driver, which needs no display.
bool GameWindow::displayAvailable() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#endif
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* s = std::getenv(v); s && *s) return true;
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver && std::string(driver) == "offscreen";
}

GameWindow::GameWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Returns null on failure, with the reason in why if the caller passed one. From the creation of
// impl onwards, a failed return also destroys whatever was made so far.
std::unique_ptr<GameWindow> GameWindow::open(Engine& engine, const WindowOptions& options, std::string* why) {
  auto fail = [&](std::string what) -> std::unique_ptr<GameWindow> {
    if (why) *why = std::move(what);
    return nullptr;
  };
  std::string missing;
  if (!loadWindowLibraries(&missing)) return fail("no video: " + missing);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no video: ") + SDL_GetError());
  auto impl = std::make_unique<Impl>(engine);
  impl->options = options;
#ifdef __EMSCRIPTEN__
  // WebGL 2 is OpenGL ES 3.0; the window takes the canvas's size on the page.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  // The comma operator fills w and h before testing them. If the page reports no usable size, the
  // size from the options stays.
  if (int w = 0, h = 0; (webpage::canvasCssSize(&w, &h), w > 0 && h > 0)) {
    impl->options.width = w;
    impl->options.height = h;
  }
  webpage::watchMotion();
#else
  // The context version and buffer attributes have to be set before the window and context are
  // created, since SDL reads them then.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  impl->options.width, impl->options.height, flags);
  if (!impl->window) return fail(std::string("no window: ") + SDL_GetError());
  impl->gl = SDL_GL_CreateContext(impl->window);
  if (!impl->gl) return fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
  // The renderers made below need a current context, because their shaders are built on it.
  SDL_GL_MakeCurrent(impl->window, impl->gl);
  SDL_GL_SetSwapInterval(0);  // the loop paces itself to the target frame rate

  const SceneManager& scenes = engine.scenes();
  // Sprites loaded by path ("2D/GamePlay/Race Right1") are named by their file's stem, so the
  // folders of the bundle's resources are searched after the textures folders.
  impl->textures = std::make_unique<TextureCache>(engine.log(), [sm = &scenes] {
    std::vector<std::filesystem::path> dirs{sm->bundleDir() / "textures", sm->contentRoot() / "textures"};
    std::error_code ec;
    const std::filesystem::path res = sm->bundleDir() / "resources";
    if (std::filesystem::is_directory(res, ec)) {
      dirs.push_back(res);
      // Errors go into ec rather than being thrown: an unreadable folder ends the walk, and the
      // folders found so far are still searched.
      for (std::filesystem::recursive_directory_iterator it(res, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec)) dirs.push_back(it->path());
    }
    return dirs;
  });
  impl->text = std::make_unique<TextCache>(engine.log());
  impl->batch = std::make_unique<QuadBatch>(engine.log());
  impl->pointer = std::make_unique<WidgetPointer>(engine);
  impl->scene = std::make_unique<SceneRenderer>(engine, *impl->textures, *impl->text, *impl->batch);
  impl->ui = std::make_unique<UiRenderer>(engine, *impl->textures, *impl->text, *impl->batch, impl->pointer.get());
  if (!impl->scene->ready() || !impl->batch->ready()) return fail("the shaders do not build on this OpenGL");
  impl->syncScreen();
  // Controllers plugged in now or later (SDL reports both as a device added).
  impl->pads = std::make_unique<Gamepads>(engine.input());
  auto window = std::unique_ptr<GameWindow>(new GameWindow(std::move(impl)));
  // The engine is given a plain pointer and does not own the window, so the destructor has to take
  // it back out.
  engine.addSubsystem(window.get());
  engine.log().log("Window: " + window->rendererName());
  return window;
}

// Runs while impl_ is still whole; the members are destroyed after this body, when the engine no
// longer lists the window.
GameWindow::~GameWindow() { impl_->engine.removeSubsystem(this); }

// Handles the events of one frame, with those put off last time first, and then refreshes the axes
// and screen size. Returns false once the window was closed or the app asked to quit.
bool GameWindow::pumpEvents() {
  Impl& m = *impl_;
  // A moved-from vector has no promised content, so it is cleared before new events are put off
  // into it.
  std::vector<SDL_Event> events = std::move(m.carried);
  m.carried.clear();
  m.changedThisFrame.clear();
  for (SDL_Event e; SDL_PollEvent(&e);) events.push_back(e);
  for (const SDL_Event& e : events) {
    if (!m.carried.empty() || m.conflicts(e)) {
      // Once one event waits, the ones after it wait too, so their order holds.
      if (e.type != SDL_QUIT && e.type != SDL_WINDOWEVENT) {
        m.carried.push_back(e);
        continue;
      }
    }
    if (m.pads && m.pads->handle(e)) continue;
    switch (e.type) {
      case SDL_QUIT: m.closed = true; break;
      case SDL_KEYDOWN: m.key(e.key, true); break;
      case SDL_KEYUP: m.key(e.key, false); break;
      case SDL_MOUSEMOTION:
        // SDL also reports touches as mouse events under this id. The finger events already carry
        // them, so taking both would count a touch twice.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        // Movement turns the view only while the right button is held or the pointer is locked.
        // SDL's yrel grows downwards, hence the subtraction.
        if (m.rightHeld || m.engine.app().pointerLocked()) {
          m.mouseDx += static_cast<float>(e.motion.xrel);
          m.mouseDy -= static_cast<float>(e.motion.yrel);
        }
        m.pointerEvent(m.toScreen(e.motion.x, e.motion.y), 0);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        bool isDown = e.type == SDL_MOUSEBUTTONDOWN;
        if (e.button.button == SDL_BUTTON_RIGHT) m.rightHeld = isDown;
        if (e.button.button != SDL_BUTTON_LEFT) break;
        // Set before pointerEvent() so that following moves count as drags.
        m.leftHeld = isDown;
        m.pointerEvent(m.toScreen(e.button.x, e.button.y), isDown ? 1 : 2);
        break;
      }
      case SDL_FINGERDOWN: m.finger(e.tfinger, TouchPhase::Began); break;
      case SDL_FINGERMOTION: m.finger(e.tfinger, TouchPhase::Moved); break;
      case SDL_FINGERUP: m.finger(e.tfinger, TouchPhase::Ended); break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) m.syncScreen();
        break;
      default: break;
    }
  }
  // Runs after the events, so the axes reflect the keys as they stand at the end of this frame's
  // input.
  m.axes();
  m.syncScreen();
  return !m.closed && !m.engine.app().quitRequested();
}

// Empties SDL's queue without passing input to the engine, keeping only a request to close. Size
// events are dropped too, so the size is read directly afterwards.
bool GameWindow::discardEvents() {
  for (SDL_Event e; SDL_PollEvent(&e);)
    if (e.type == SDL_QUIT) impl_->closed = true;
  impl_->syncScreen();
  return !impl_->closed;
}

void GameWindow::run() {
#ifdef __EMSCRIPTEN__
  // The browser calls for each frame (at the display's rate) and owns the loop.
  double last = emscripten_get_now();
  webpage::runFrames([this, last]() mutable {
    if (!pumpEvents()) return false;
    const double now = emscripten_get_now();
    // A pause of two seconds counts as 0.1, so the game slows down rather than leaping ahead; the
    // lower bound keeps the step above zero.
    const float dt = std::clamp(static_cast<float>((now - last) / 1000.0), 0.001f, 0.1f);
    last = now;
    // Faster than real time when the page asks: the frames before the last are not drawn.
    const bool drawn = impl_->options.drawEveryFrame;
    for (int i = webpage::framesPerPaint(); i > 0; --i) {
      // With three frames per paint, i runs 3, 2, 1 and only the last may draw. Each of them
      // advances the game by the full dt, and the setting is restored after the loop.
      impl_->options.drawEveryFrame = drawn && i == 1;
      if (impl_->options.beforeFrame) impl_->options.beforeFrame(dt);
      impl_->engine.frame(dt);
    }
    impl_->options.drawEveryFrame = drawn;
    present();
    const Scene* scene = impl_->engine.activeScene();
    webpage::publishState(scene ? scene->name() : std::string(), glErrorCount());
    return true;
  });
#else
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  while (pumpEvents()) {
    Uint64 now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>((now - last) / freq);
    last = now;
    dt = std::clamp(dt, 0.001f, 0.1f);
    if (impl_->options.beforeFrame) impl_->options.beforeFrame(dt);
    impl_->engine.frame(dt);
    present();
    // A target of zero or less means no set rate, and 60 is used.
    int fps = impl_->engine.time().targetFrameRate > 0 ? impl_->engine.time().targetFrameRate : 60;
    double budget = 1.0 / fps, spent = (SDL_GetPerformanceCounter() - now) / freq;
    // At 60 frames a second the budget is about 16.7 ms; after 6 ms of work the loop sleeps 10 ms,
    // the fraction being cut off.
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000));
  }
#endif
}

void GameWindow::draw() {
  if (impl_->options.drawEveryFrame) impl_->renderAll();
}

// Draws even when drawEveryFrame is off, and waits until OpenGL has completed the work. It does
// not swap, so the picture stays in the back buffer.
void GameWindow::drawAndFinish() {
  impl_->renderAll();
  glFinish();
}

void GameWindow::present() { SDL_GL_SwapWindow(impl_->window); }

// Draws a fresh picture and reads it from the back buffer before any swap, since a swap may leave
// that buffer's content undefined.
bool GameWindow::screenshot(const std::filesystem::path& file, std::string* why) {
  Impl& m = *impl_;
  // Lets SDL collect window changes without taking events off the queue, so pumpEvents() still
  // receives them.
  SDL_PumpEvents();
  int before = m.glErrors;
  m.renderAll();
  glFinish();
  int w = 0, h = 0;
  m.drawableSize(&w, &h);
  std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4), flipped(px.size());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  // OpenGL returns the bottom row first and a PNG starts at the top: in a picture three rows high,
  // row 0 goes to row 2.
  for (int y = 0; y < h; ++y)
    std::copy(px.begin() + static_cast<size_t>(y) * w * 4, px.begin() + static_cast<size_t>(y + 1) * w * 4,
              flipped.begin() + static_cast<size_t>(h - 1 - y) * w * 4);
  // Makes the image opaque, whatever alpha blending left in the buffer.
  for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  if (m.glErrors != before) {
    *why = "OpenGL errors while drawing the frame";
    return false;
  }
  RgbaImage image{w, h, std::move(flipped)};
  return writePng(file, image, why);
}

int GameWindow::glErrorCount() const { return impl_->glErrors; }

std::string GameWindow::rendererName() const {
  auto s = [](GLenum e) {
    // glGetString gives null on an error, which must not reach the string constructor.
    const GLubyte* v = glGetString(e);
    return v ? std::string(reinterpret_cast<const char*>(v)) : std::string("?");
  };
  return s(GL_VENDOR) + " " + s(GL_RENDERER) + ", OpenGL " + s(GL_VERSION);
}

// These figures come from the scene renderer's own statistics.
int GameWindow::lastDrawCalls() const { return impl_->scene->stats().drawCalls; }
int GameWindow::lastInstances() const { return impl_->scene->stats().instances; }

void GameWindow::setSize(int width, int height) {
  int w = 0, h = 0;
  SDL_GetWindowSize(impl_->window, &w, &h);
  if (w != width || h != height) {
    SDL_SetWindowSize(impl_->window, width, height);
    // The window system applies the size on its own time and the GL back buffer follows it
    // only at a swap: swap once the window has taken it, so the next picture fills it all.
    for (int tries = 0; tries < 100; ++tries) {
      // The window's size is polled for up to 100 rounds with a 1 ms sleep in each. If the system
      // refuses the size, the loop gives up and syncScreen() reports the real one.
      SDL_PumpEvents();
      SDL_GetWindowSize(impl_->window, &w, &h);
      if (w == width && h == height) break;
      SDL_Delay(1);
    }
    SDL_GL_SwapWindow(impl_->window);
  }
  impl_->syncScreen();
}

}  // namespace vantrel
