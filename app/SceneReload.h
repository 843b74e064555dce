#pragma once
#include <string>
#include <vector>

#include "platform/math/Vector3.h"

namespace vantrel {

class Engine;

// Reloads the open scene from its file, for a level designer who has just saved it, and puts
// the player (the object tagged "Player") and the driving vehicle back where they stood. A
// scene that makes its player only once it runs gets him put back as soon as he is there
// (within a second of frames); one that never makes him again starts as its file says. A file
// that no longer loads leaves the open scene as it was, with the error in *why.
//
// `replay` (when given) receives the scenario lines that do the same in a replay: the `load`,
// and the `set` lines at the frame they took effect.
class SceneReload {
 public:
  bool reload(Engine& engine, std::vector<std::string>* replay, std::string* why);
  // Puts back what the reloaded scene has made since; call before each frame.
  void settle(Engine& engine, std::vector<std::string>* replay);
  bool settling() const { return !pending_.empty(); }

 private:
  // Where one thing stood before the reload, and how to find it again after.
  struct Place {
    std::string selector;
    Vector3 position;
    Vector3 euler;
  };
  std::vector<Place> pending_;
  int framesLeft_ = 0;
};

}  // namespace vantrel
