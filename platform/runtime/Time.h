#pragma once

namespace vantrel {

// The engine's clock. Game code reads it and may set timeScale and targetFrameRate;
// the engine advances the rest.
struct Time {
  float deltaTime = 0;          // scaled step of this frame (the fixed step inside physics steps)
  float unscaledDeltaTime = 0;  // real step of this frame
  double time = 0;              // scaled time since start
  double unscaledTime = 0;      // real time since start
  double fixedTime = 0;         // scaled time of the last physics step
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;  // caps the scaled time one frame may simulate
  int frameCount = 0;
  int targetFrameRate = -1;
  float frameStep = 1.0f / 60.0f;  // headless frame step
  bool inFixedStep = false;
};

}  // namespace vantrel
