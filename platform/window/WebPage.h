#pragma once
// The game window's ties to the web page it runs in (emscripten builds only): the browser
// drives the frames, the device's motion sensor tilts the game, and the canvas's size on the
// page is the window's. Private to platform/window.
#ifdef __EMSCRIPTEN__
#include <functional>
#include <optional>
#include <string>

#include "platform/math/Vector3.h"

namespace vantrel::webpage {

// Hands the frames to the browser: frame() runs once per animation frame until it returns
// false. Never returns to the caller (the browser owns the loop), so everything the frames
// use must outlive the caller's scope, which it does: that scope is never left.
[[noreturn]] void runFrames(std::function<bool()> frame);

// Starts listening to the device's motion sensor (devicemotion), where the browser has one.
void watchMotion();
// The latest gravity reading as the game's acceleration (in g, x to the right of the
// screen as it is held, y up, z out of the back): nullopt before the first reading.
std::optional<Vector3> motion();

// Tells the page what the game shows (Module.vantrelScene, Module.vantrelGlErrors), for the
// page's tests and its own use; writes only what changed.
void publishState(const std::string& scene, int glErrors);

// How many game frames to run per frame the browser paints: Module.vantrelFramesPerPaint,
// 1 to 8 (1 when unset). The page's tests raise it to let a level's clock run out sooner;
// each game frame still gets the real frame step, so the game plays as it does at 1.
int framesPerPaint();

// The canvas's size on the page in CSS pixels (0 x 0 when unknown).
void canvasCssSize(int* width, int* height);

}  // namespace vantrel::webpage
#endif
