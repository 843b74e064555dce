#pragma once
#include <string>
#include <vector>

namespace vantrel {

class Engine;

// Reloads the open scene from its file, for a level designer who has just saved it, and puts
// the player (the object tagged "Player") and the driving vehicle back where they stood, when
// the reloaded scene has them. A file that no longer loads leaves the open scene as it was,
// with the error in *why.
//
// *replay (when given) receives the scenario lines that do the same in a replay: the `load`
// and the `set` lines that put things back.
bool reloadOpenScene(Engine& engine, std::vector<std::string>* replay, std::string* why);

}  // namespace vantrel
