#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/reflect/Value.h"

namespace vantrel {

class Engine;

// A parameter a controller declares, with the value it starts with.
struct AnimatorParameterDef {
  enum class Type { Bool, Int, Float, Trigger };
  std::string name;
  Type type = Type::Float;
  Value defaultValue;
};

// One test of a transition: a bool or trigger is set (If) or clear (IfNot); a number is
// above, below, equal to or different from the threshold.
struct AnimatorCondition {
  enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
  std::string parameter;
  Mode mode = Mode::If;
  float threshold = 0;
};

// A move to another state when every condition holds (and, with an exit time, once the
// state's normalised time has reached it), cross-faded over `duration` seconds.
struct AnimatorTransition {
  std::string to;
  std::vector<AnimatorCondition> conditions;
  float duration = 0.25f;
  bool hasExitTime = false;
  float exitTime = 1;
};

// A call made when a state's clip passes `time` (normalised, 0..1): the operation
// `function` on the behaviours of the animator's object, with `argument` (none, a number or
// a text).
struct AnimatorEventDef {
  float time = 0;
  std::string function;
  Value argument;
};

// A state machine behaviour to create for a state: its type name and field values.
struct StateBehaviourDef {
  std::string type;
  std::vector<std::pair<std::string, Value>> fields;
};

struct AnimatorStateDef {
  std::string name;
  float length = 1;  // seconds of its clip at speed 1
  bool loop = true;
  float speed = 1;
  std::string speedParameter;  // a float parameter that multiplies the speed, if set
  float rootSpeed = 0;         // forward root motion in units per second at speed 1
  std::vector<AnimatorTransition> transitions;
  std::vector<AnimatorEventDef> events;
  std::vector<StateBehaviourDef> behaviours;
};

struct AnimatorLayerDef {
  std::string name;
  std::string defaultState;  // empty: the first state
  std::vector<AnimatorStateDef> states;
  std::vector<AnimatorTransition> anyState;  // tried from whatever state the layer is in
  int stateIndex(const std::string& state) const;
  int defaultIndex() const;
};

// An animation state machine: parameters, layers of named states, their transitions, root
// speeds, events and state behaviours. Read from "<name>.json" in the bundle's
// "animators" folder (or the shared one) on first use; a controller without a file has no
// states.
class AnimatorController final : public Asset {
  VANTREL_TYPE(AnimatorController, Asset)
 public:
  std::vector<AnimatorParameterDef> parameters;
  std::vector<AnimatorLayerDef> layers;

  // Reads the controller's file once; a bad file gives one error line and no states.
  void ensureLoaded(Engine& engine);
  // Replaces the contents from JSON text; false with *why set (contents unchanged) when bad.
  bool loadJson(const std::string& text, std::string* why);
  bool hasStates() const { return !layers.empty(); }

 private:
  bool loadTried_ = false;
};

}  // namespace vantrel
