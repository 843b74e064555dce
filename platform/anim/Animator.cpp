/*
 * Runs an AnimatorController as one state machine per layer. Each frame a layer advances its
 * state's time, fires the clip events it passed, finishes a fade or tests transitions, and updates
 * the states' behaviours; the base layer then yields the root motion step. Parameters feed the
 * transitions, and play, cross-fades and transitions all change state through enterState. Events
 * and behaviours may swap the controller, which discards the layers, so code that calls out saves
 * generation_ first and stops if it has changed.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/reflect/Invoke.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"

namespace vantrel {

// A running layer: its state, the state it fades from, and each state's behaviours.
struct Animator::Layer {
  int state = -1;
  float time = 0;     // seconds into the state's clip
  bool fresh = true;  // entered since the last step: events at its start time still fire
  // The state being faded out, or -1 when no fade runs. It keeps its own clock in fromTime, which
  // goes on advancing during the fade.
  int from = -1;
  float fromTime = 0;
  float fadeElapsed = 0, fadeDuration = 0;
  std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours;  // per state
};

namespace {
enum Call { kEnter, kUpdate, kExit };
constexpr int kMaxEventLoops = 64;  // a huge step fires each event at most this often
}  // namespace

VANTREL_DEFINE_TYPE(Animator)

void Animator::reflect(TypeBuilder<Animator>& t) {
  auto get = [](const Animator& a) { return a.runtimeAnimatorController(); };
  auto set = [](Animator& a, AnimatorController* c) { a.setRuntimeAnimatorController(c); };
  t.property<AnimatorController*>("controller", get, set);
  t.property<AnimatorController*>("runtimeAnimatorController", get, set);
  t.field("speed", &Animator::speed);
  t.field("applyRootMotion", &Animator::applyRootMotion);
  t.readOnly<std::string>("currentState", [](const Animator& a) { return a.currentState(); });
  t.readOnly<float>("normalizedTime", [](const Animator& a) { return a.getCurrentAnimatorStateInfo(0).normalizedTime; });
  t.readOnly<bool>("isInTransition", [](const Animator& a) { return a.isInTransition(0); });
  t.readOnly<Vector3>("deltaPosition", [](const Animator& a) { return a.deltaPosition(); });
  t.op("SetTrigger", &Animator::setTrigger);
  t.op("ResetTrigger", &Animator::resetTrigger);
  t.op("Play", &Animator::Play);
}

Animator::Animator() = default;
Animator::~Animator() = default;

// ---------------------------------------------------------------- parameters

Value Animator::parameter(const std::string& name) const {
  auto it = params_.find(name);
  return it == params_.end() ? Value() : it->second;
}

// The reads look the parameter up in place rather than copying it out (they run every frame
// for each animated figure).
bool Animator::getBool(const std::string& name) const {
  // The stored kind must match exactly: an integer 1 reads as false here, without conversion.
  // getInteger and getFloat likewise give 0 for another kind.
  auto it = params_.find(name);
  return it != params_.end() && it->second.kind() == Kind::Bool && it->second.asBool();
}

int Animator::getInteger(const std::string& name) const {
  auto it = params_.find(name);
  return it != params_.end() && it->second.kind() == Kind::Int ? it->second.asInt() : 0;
}

float Animator::getFloat(const std::string& name) const {
  auto it = params_.find(name);
  return it != params_.end() && it->second.kind() == Kind::Float ? it->second.asFloat() : 0.0f;
}

void Animator::setFloat(const std::string& name, float value, float dampTime, float deltaTime) {
  if (dampTime <= 0 || deltaTime <= 0) {
    // No damping asked for means the value is set at once, whatever the step. Damping with no time
    // passed, as in a paused frame, leaves the parameter as it was.
    if (deltaTime > 0 || dampTime <= 0) setFloat(name, value);
    return;
  }
  // The smoothing speed has to carry over from call to call, so it is kept per parameter name.
  float& vel = damping_[name];
  auto it = params_.try_emplace(name).first;  // one look-up for the read and the write
  const float current = it->second.kind() == Kind::Float ? it->second.asFloat() : 0.0f;
  it->second = Value(mathf::smoothDamp(current, value, vel, dampTime, deltaTime));
}

// ---------------------------------------------------------------- controller

void Animator::setRuntimeAnimatorController(AnimatorController* c) {
  // Assigning the controller already in use neither restarts its states nor resets its parameters.
  if (c == controller_.get()) return;
  controller_ = c;
  stopMachine();
  if (!c) return;
  c->ensureLoaded(engine());
  if (!c->hasStates()) return;
  params_.clear();
  damping_.clear();
  for (const auto& p : c->parameters) params_[p.name] = p.defaultValue;
  if (isActiveAndEnabled()) startMachine();  // otherwise when it is enabled
}

void Animator::onEnable() { ensureStarted(); }

void Animator::stopMachine() {
  // Tells every caller further up the stack that its layer references and indices no longer hold.
  ++generation_;
  // A behaviour that swaps the controller from its own call must outlive that call.
  if (callDepth_ > 0)
    for (auto& l : layers_) retired_.push_back(std::move(l));
  layers_.clear();
  started_ = nullptr;
}

void Animator::ensureStarted() {
  AnimatorController* c = controller_.get();
  // Nothing to do while the running machine belongs to the current controller. A controller
  // without states does not set started_, so it is tried again on each call and starts once it has
  // some.
  if (c == started_ && (c || layers_.empty())) return;
  stopMachine();
  if (!c) return;
  c->ensureLoaded(engine());
  if (c->hasStates()) startMachine();
}

void Animator::startMachine() {
  AnimatorController& c = *controller_;
  started_ = &c;
  // Fills in missing parameters only, so values set before the machine started survive. A
  // controller swap clears them beforehand and gets the defaults.
  for (const auto& p : c.parameters)
    if (!params_.count(p.name)) params_[p.name] = p.defaultValue;
  for (const AnimatorLayerDef& def : c.layers) {
    auto layer = std::make_unique<Layer>();
    layer->behaviours.resize(def.states.size());
    for (size_t s = 0; s < def.states.size(); ++s)
      for (const StateBehaviourDef& bd : def.states[s].behaviours) {
        const TypeInfo* type = TypeRegistry::global().find(bd.type);
        if (!type || !type->createAsset) continue;
        std::unique_ptr<Asset> made = type->createAsset();
        auto* smb = dynamic_cast<StateMachineBehaviour*>(made.get());
        if (!smb) continue;
        // Ownership moves over only after the cast has succeeded; an asset of another type is
        // still held by `made` and is destroyed with it.
        made.release();
        std::unique_ptr<StateMachineBehaviour> owned(smb);
        // Walks up the base types so that inherited fields are set too, each through a pointer to
        // the type that declares it.
        for (const auto& [field, value] : bd.fields)
          for (const TypeInfo* t = type; t; t = t->base)
            for (const FieldInfo& f : t->fields)
              if (f.name == field) f.set(fieldOwnerPointer(*owned, *t), value, nullptr);
        layer->behaviours[s].push_back(std::move(owned));
      }
    layers_.push_back(std::move(layer));
  }
  // States are entered once all layers exist, because onStateEnter may ask about or play on any
  // layer. If it swaps the controller, this loop must stop, as `c` and the layer count are no
  // longer the running ones.
  const int gen = generation_;
  for (size_t i = 0; i < layers_.size() && gen == generation_; ++i)
    enterState(static_cast<int>(i), c.layers[i].defaultIndex(), 0, 0);
}

// ---------------------------------------------------------------- states

int Animator::layerCount() const { return started_ ? static_cast<int>(layers_.size()) : 0; }

int Animator::getLayerIndex(const std::string& name) const {
  if (!started_) return -1;
  for (size_t i = 0; i < started_->layers.size(); ++i)
    if (started_->layers[i].name == name) return static_cast<int>(i);
  return -1;
}

float Animator::stateSpeed(const AnimatorStateDef& s) const {
  return s.speed * (s.speedParameter.empty() ? 1.0f : getFloat(s.speedParameter));
}

// The caller must have checked both indices and that a machine is running.
AnimatorStateInfo Animator::info(int layerIndex, int state, float time) const {
  const AnimatorStateDef& s = started_->layers[layerIndex].states[state];
  // The normalized time is not wrapped: 3 s into a looping 2 s clip gives 1.5.
  return {s.name, time / s.length, s.length, stateSpeed(s) * speed, s.loop};
}

AnimatorStateInfo Animator::getCurrentAnimatorStateInfo(int layer) const {
  // Without a running state the base layer reports the name last asked for while there was no
  // controller.
  if (!started_ || layer < 0 || layer >= static_cast<int>(layers_.size()) || layers_[layer]->state < 0)
    return AnimatorStateInfo{layer == 0 ? namedState_ : std::string()};
  return info(layer, layers_[layer]->state, layers_[layer]->time);
}

const std::string& Animator::currentState() const {
  if (started_ && !layers_.empty() && layers_[0]->state >= 0) return started_->layers[0].states[layers_[0]->state].name;
  return namedState_;
}

bool Animator::isInTransition(int layer) const {
  return started_ && layer >= 0 && layer < static_cast<int>(layers_.size()) && layers_[layer]->from >= 0;
}

void Animator::callBehaviours(int layerIndex, int state, int which) {
  if (state < 0) return;
  const int gen = generation_;
  for (size_t i = 0;; ++i) {
    if (gen != generation_) return;  // a callback swapped the controller: the layers are gone
    // Fetched again on each pass, since the callback before may have replaced the layers.
    Layer& l = *layers_[layerIndex];
    auto& list = l.behaviours[state];
    if (i >= list.size()) return;
    float time = state == l.state ? l.time : l.fromTime;
    AnimatorStateInfo si = info(layerIndex, state, time);
    StateMachineBehaviour& b = *list[i];
    ++callDepth_;
    if (which == kEnter) b.onStateEnter(*this, si, layerIndex);
    else if (which == kUpdate) b.onStateUpdate(*this, si, layerIndex);
    else b.onStateExit(*this, si, layerIndex);
    // Retired layers are freed when the outermost callback has returned; a nested one may have
    // been called from a behaviour they own.
    if (--callDepth_ == 0) retired_.clear();
  }
}

void Animator::enterState(int li, int state, float timeSeconds, float fade) {
  const int gen = generation_;
  Layer& l = *layers_[li];
  const int old = l.state, oldFrom = l.from;
  // With a fade the old state runs on as `from` and gets its exit call when stepLayer ends the
  // fade. If A is fading into B and C is then faded in, A exits now, B becomes the source and C
  // enters.
  if (old >= 0 && fade > 0) {
    l.from = old;
    l.fromTime = l.time;
    l.fadeElapsed = 0;
    l.fadeDuration = fade;
  } else {
    l.from = -1;
  }
  // The layer is brought up to date before any callback, so that a behaviour asking for the
  // current state sees the new one.
  l.state = state;
  l.time = timeSeconds;
  l.fresh = true;
  // A fade cut short ends its source; a switch at once ends the old state.
  if (oldFrom >= 0) callBehaviours(li, oldFrom, kExit);
  if (gen == generation_ && old >= 0 && fade <= 0) callBehaviours(li, old, kExit);
  if (gen == generation_) callBehaviours(li, state, kEnter);
}

int Animator::targetState(const std::string& state, int layer) {
  // Lets a state be played before the first update, straight after a controller was assigned.
  ensureStarted();
  if (!started_) {
    // No controller yet: remember the state for when one starts.
    if (layer == 0) namedState_ = state;
    return -1;
  }
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
  int idx = started_->layers[layer].stateIndex(state);
  if (idx < 0)
    engine().log().log("Animator '" + name() + "': no state \"" + state + "\" in layer " + std::to_string(layer));
  return idx;
}

void Animator::play(const std::string& state, int layer, float normalizedTime) {
  int idx = targetState(state, layer);
  if (idx < 0) return;
  // Converts the fraction to seconds: 0.5 of a 2 s clip starts at 1 s. Playing the current state
  // restarts it, with an exit and an enter call.
  enterState(layer, idx, normalizedTime * started_->layers[layer].states[idx].length, 0);
}

void Animator::crossFadeInFixedTime(const std::string& state, float duration, int layer, float timeOffset) {
  int idx = targetState(state, layer);
  if (idx < 0) return;
  enterState(layer, idx, std::max(0.0f, timeOffset), duration);
}

// True when every condition holds, so an empty list passes. It has a side effect: success uses up
// the triggers tested, while a failure leaves them all set.
bool Animator::conditionsHold(const AnimatorTransition& t) {
  for (const AnimatorCondition& c : t.conditions) {
    Value v = parameter(c.parameter);
    bool ok = false;
    switch (c.mode) {
      case AnimatorCondition::Mode::If: ok = v.kind() == Kind::Bool && v.asBool(); break;
      // Also holds for a parameter that is not a Bool, whereas If fails for one.
      case AnimatorCondition::Mode::IfNot: ok = !(v.kind() == Kind::Bool && v.asBool()); break;
      case AnimatorCondition::Mode::Greater: ok = v.isNumber() && v.asFloat() > c.threshold; break;
      case AnimatorCondition::Mode::Less: ok = v.isNumber() && v.asFloat() < c.threshold; break;
      case AnimatorCondition::Mode::Equals: ok = v.isNumber() && v.asFloat() == c.threshold; break;
      case AnimatorCondition::Mode::NotEqual: ok = v.isNumber() && v.asFloat() != c.threshold; break;
    }
    if (!ok) return false;
  }
  // The transition is taken: the triggers it tested are used up.
  for (const AnimatorCondition& c : t.conditions)
    for (const auto& p : started_->parameters)
      if (p.name == c.parameter && p.type == AnimatorParameterDef::Type::Trigger) resetTrigger(c.parameter);
  return true;
}

void Animator::fireEvents(const AnimatorStateDef& s, float fromNorm, float toNorm) {
  if (s.events.empty() || toNorm <= fromNorm) return;
  for (const AnimatorEventDef& e : s.events) {
    // Event times are fractions of the clip, and the range is open at its start and closed at its
    // end, so touching steps do not fire an event twice. In a looping clip going from 0.9 to 1.3,
    // an event at 0.25 is tried at 0.25 and 1.25, and 1.25 fires.
    int first = s.loop ? static_cast<int>(std::floor(fromNorm)) : 0;
    int last = s.loop ? std::min(static_cast<int>(std::floor(toNorm)), first + kMaxEventLoops) : 0;
    for (int k = first; k <= last; ++k) {
      float at = static_cast<float>(k) + e.time;
      if (at <= fromNorm || at > toNorm) continue;
      bool received = false;
      // The list is copied because a receiver may add components while it is being walked.
      for (Component* c : std::vector<Component*>([&] {
             std::vector<Component*> list;
             for (auto& owned : gameObject().components()) list.push_back(owned.get());
             return list;
           }()))
        if (c->isBehaviour() && static_cast<Behaviour*>(c)->isActiveAndEnabled())
          received |= callOperation(*c, e.function, e.argument) == CallResult::Done;
      if (!received)
        engine().log().log("Animator '" + name() + "': animation event \"" + e.function + "\" has no receiver");
    }
  }
}

void Animator::stepLayer(int li, float dt) {
  const int gen = generation_;
  const AnimatorLayerDef& def = started_->layers[li];
  Layer& l = *layers_[li];
  if (l.state < 0) return;
  const AnimatorStateDef& s = def.states[l.state];
  // fireEvents leaves out the start of its range, so a state entered at 0 starts just below it and
  // an event at 0 falls inside.
  const float before = l.fresh ? l.time / s.length - 1e-6f : l.time / s.length;
  l.fresh = false;
  l.time += dt * stateSpeed(s);
  const int state = l.state;
  fireEvents(s, before, l.time / s.length);
  // A receiver may have changed the state or the controller; `s` then no longer describes this
  // layer, and the rest waits for the next frame.
  if (gen != generation_ || l.state != state) return;

  if (l.from >= 0) {
    l.fromTime += dt * stateSpeed(def.states[l.from]);
    l.fadeElapsed += dt;
    // The small tolerance keeps rounding in the summed steps from stretching the fade by a frame.
    if (l.fadeElapsed + 1e-5f >= l.fadeDuration) {
      int old = l.from;
      // Cleared before the callback; otherwise a state change made from it would have enterState
      // send the same exit again.
      l.from = -1;
      callBehaviours(li, old, kExit);
      if (gen != generation_) return;
    }
  } else {
    const float norm = l.time / s.length;
    auto tryTake = [&](const std::vector<AnimatorTransition>& list, bool fromAny) {
      for (const AnimatorTransition& t : list) {
        int to = def.stateIndex(t.to);
        if (fromAny && to == l.state) continue;  // any-state transitions do not restart the state they lead to
        // Compared with the unwrapped time, so on a looping state an exit time of 0.9 stays
        // satisfied from then on, not just near each loop's end.
        if (t.hasExitTime && norm < t.exitTime) continue;
        // Tested last because success consumes triggers; a transition still waiting for its exit
        // time must not use them up.
        if (!conditionsHold(t)) continue;
        enterState(li, to, 0, t.duration);
        return true;
      }
      return false;
    };
    // Any-state transitions take precedence, and at most one transition is taken per layer in a
    // frame. None is tested while a fade runs.
    if (!tryTake(def.anyState, true)) tryTake(s.transitions, false);
    if (gen != generation_) return;
  }
  // The state is read again, so one entered just now gets its first update in the same frame.
  callBehaviours(li, layers_[li]->state, kUpdate);
  if (gen == generation_ && layers_[li]->from >= 0) callBehaviours(li, layers_[li]->from, kUpdate);
}

void Animator::update() {
  // Reset before the early returns, so a paused frame or a controller swap reads as no motion.
  deltaPosition_ = velocity_ = Vector3::zero();
  ensureStarted();
  const float frameDt = engine().time().deltaTime;
  if (!started_ || frameDt <= 0) return;
  // A negative speed counts as 0. The layers are still stepped then, so transitions can be taken
  // while the clips stand still.
  const float dt = frameDt * std::max(speed, 0.0f);
  const int gen = generation_;
  for (size_t i = 0; i < layers_.size(); ++i) {
    stepLayer(static_cast<int>(i), dt);
    if (gen != generation_) return;
  }

  // Root motion from the base layer, the fade's two states weighted by how far it is.
  const AnimatorLayerDef& base = started_->layers[0];
  const Layer& l = *layers_[0];
  float forward = 0;
  if (l.state >= 0) {
    const AnimatorStateDef& cur = base.states[l.state];
    // At 0.1 s into a 0.4 s fade the new state weighs 0.25 and the old 0.75: root speeds of 6 and
    // 2 blend to 3.
    float w = l.from >= 0 ? mathf::clamp01(l.fadeElapsed / l.fadeDuration) : 1;
    forward = cur.rootSpeed * stateSpeed(cur) * w;
    if (l.from >= 0) forward += base.states[l.from].rootSpeed * stateSpeed(base.states[l.from]) * (1 - w);
  }
  deltaPosition_ = transform().rotation() * Vector3(0, 0, forward * dt);
  // Divided by the frame's own step rather than the scaled `dt`, so a `speed` of 2 doubles the
  // velocity.
  velocity_ = deltaPosition_ / frameDt;

  bool handled = false;
  for (auto& c : gameObject().components())
    if (auto* h = moveHandler(*c); h && c->isBehaviour() && static_cast<Behaviour*>(c.get())->isActiveAndEnabled()) {
      // The handler moves the object itself and is called whatever applyRootMotion says, even for
      // a zero step.
      h->onAnimatorMove(*this);
      handled = true;
      break;  // one handler takes the step
    }
  if (!handled && applyRootMotion && deltaPosition_ != Vector3::zero())
    transform().setPosition(transform().position() + deltaPosition_);
}

// Asked for each component in each frame, so the answer is remembered per concrete type, including
// "no", which spares the dynamic_cast for types that do not handle moves.
AnimatorMoveHandler* Animator::moveHandler(Component& c) {
  const std::type_info* type = &typeid(c);
  for (const auto& [known, handles] : moveHandlerTypes_)
    if (known == type) return handles ? dynamic_cast<AnimatorMoveHandler*>(&c) : nullptr;
  auto* h = dynamic_cast<AnimatorMoveHandler*>(&c);
  moveHandlerTypes_.emplace_back(type, h != nullptr);
  return h;
}

}  // namespace vantrel
