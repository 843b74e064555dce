// The commands of the scenario language, dispatched from one table by their first word.
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "app/ScenarioScreenshot.h"
#include "app/ScenarioSession.h"
#include "platform/content/SceneManager.h"
#include "platform/events/SceneEvent.h"
#include "platform/reflect/Invoke.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"

namespace vantrel::scenario {

namespace {

// Bounds on the time one command may run, so a typo cannot make a scenario that never ends:
// a million frames is over four hours at 60 frames a second.
constexpr int kMostFrames = 1000000;
// Works together with kMostFrames: at this step a million frames still cover 100 seconds, and a
// tiny dt cannot turn a short wait into a huge number of frames.
constexpr float kShortestStep = 1e-4f;

}  // namespace

// Expects at least one token, which run ensures by skipping lines that give none. On false, error_
// holds the reason: run prints it with the line number and stops the file there, so a command that
// fails must go through fail or a helper that does.
bool Session::execute(const std::vector<Token>& t) {
  const std::string& cmd = t[0].text;
  if (t[0].quoted) return fail("a line starts with a command, got a string");
  // One entry per command: its first word and the member that runs it.
  static const std::map<std::string, Command, std::less<>> table{
      {"bundle", &Session::cmdBundle},
      {"seed", &Session::cmdSeed},
      {"platform", &Session::cmdPlatform},
      {"screen", &Session::cmdScreen},
      {"pref", &Session::cmdPref},
      {"savefile", &Session::cmdSavefile},
      {"load", &Session::cmdLoad},
      {"scene", &Session::cmdScene},
      {"object", &Session::cmdObject},
      {"component", &Session::cmdComponent},
      {"set", &Session::cmdSet},
      {"listen", &Session::cmdListen},
      {"play", &Session::cmdPlay},
      {"frames", &Session::cmdFrames},
      {"dt", &Session::cmdDt},
      {"wait", &Session::cmdWait},
      {"call", &Session::cmdCall},
      {"click", &Session::cmdClick},
      {"activate", &Session::cmdActivate},
      {"move", &Session::cmdMove},
      {"key", &Session::cmdKey},
      {"axis", &Session::cmdAxis},
      {"button", &Session::cmdButton},
      {"touch", &Session::cmdTouch},
      {"tap", &Session::cmdTap},
      {"pointer", &Session::cmdPointer},
      {"accel", &Session::cmdAccel},
      {"screenshot", &Session::cmdScreenshot},
      {"expect", &Session::cmdExpect},
      {"print", &Session::cmdPrint},
  };

  auto it = table.find(cmd);
  if (it == table.end()) return fail("unknown command '" + cmd + "'");
  if (!(this->*it->second)(t)) return false;
  // Commands that change the state outside the input go into a recording as they stand
  // (input commands reach it through the input itself).
  static const std::set<std::string, std::less<>> passThrough{"click", "call", "set", "move", "activate", "load"};
  // Reached only after the command succeeded, so a failed one is not recorded. restOfLine from
  // token 0 rebuilds the line with its quotes. cmdLoad creates the recorder while it runs, which
  // is how the first load passes this test too.
  if (recorder_ && passThrough.count(cmd)) recorder_->command(restOfLine(t, 0));
  return true;
}

// The new name is set before the directory is looked up, because bundleDir is asked of the scene
// manager and not built here. After a load it is refused, since scenes of the old bundle may
// already be open.
bool Session::cmdBundle(const std::vector<Token>& t) {
  if (!want(t, 2, 2, "bundle NAME")) return false;
  if (loadedAny_) return fail("bundle must come before any load");
  const std::string& name = t[1].text;
  std::string why;
  if (!plainBundleName(name, &why)) return fail(why);
  engine_->scenes().setBundle(name);
  std::error_code ec;
  if (!std::filesystem::is_directory(engine_->scenes().bundleDir(), ec)) {
    // A missing folder is already told by "no bundle", so the system's message is added only for
    // other errors, such as a denied permission.
    return fail("no bundle '" + name + "'" + (ec && ec != std::errc::no_such_file_or_directory ? " (" + ec.message() + ")" : ""));
  }
  return true;
}

bool Session::cmdSeed(const std::vector<Token>& t) {
  if (!want(t, 2, 2, "seed N")) return false;
  auto n = parseInt(t[1].text);
  if (!n) return fail("seed takes an integer, got '" + t[1].text + "'");
  // A negative seed wraps round: -1 becomes 4294967295. The value is also kept in seed_, because
  // startRecording writes it into the start of a recording.
  seed_ = static_cast<uint32_t>(*n);
  engine_->random().seed(seed_);
  return true;
}

bool Session::cmdPlatform(const std::vector<Token>& t) {
  if (!want(t, 2, 2, "platform device|editor")) return false;
  if (t[1].text == "device") engine_->app().setPlatform(PlatformKind::Device);
  else if (t[1].text == "editor") engine_->app().setPlatform(PlatformKind::Editor);
  else return fail("usage: platform device|editor");
  return true;
}

bool Session::cmdScreen(const std::vector<Token>& t) {
  if (!want(t, 3, 3, "screen W H")) return false;
  auto w = parseInt(t[1].text), h = parseInt(t[2].text);
  if (!w || !h || *w < 1 || *h < 1) return fail("screen takes two positive integers");
  engine_->app().setScreenSize(*w, *h);
  // The recorder has a call of its own for the screen size, so "screen" is not in the pass-through
  // list; adding it there would record the change twice.
  if (recorder_) recorder_->screen(*w, *h);
  return true;
}

// The save file a session starts from: a copy of FILE (beside the scenario) becomes the data
// directory's save file before anything loads.
bool Session::cmdSavefile(const std::vector<Token>& t) {
  if (!want(t, 2, 2, "savefile FILE")) return false;
  if (loadedAny_) return fail("savefile must come before any load");
  // The file lies beside the scenario or below it, never elsewhere: a scenario cannot pull an
  // outside file into the data folder.
  const std::filesystem::path name(t[1].text);
  // "saves/a.dat" is accepted; an absolute path, "../a.dat" and "saves/../a.dat" are refused. The
  // test looks at the parts of the path as written, so a ".." is refused even where it would lead
  // back inside.
  bool inside = !name.empty() && name.is_relative();
  for (const auto& part : name)
    if (part == "..") inside = false;
  if (!inside) return fail("savefile names a file beside the scenario, got '" + t[1].text + "'");
  std::filesystem::path from = std::filesystem::path(label_).parent_path() / name;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(from, ec)) return fail("the save file " + from.string() + " is not a file");
  // Overwrites, because a data directory given by the options may already hold a save from an
  // earlier run. It also means that the last savefile line before the load counts.
  std::filesystem::copy_file(from, engine_->app().dataDir() / "Vantrel.Data",
                             std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) return fail("cannot copy the save file " + from.string() + ": " + ec.message());
  return true;
}

bool Session::cmdScreenshot(const std::vector<Token>& t) {
  if (!want(t, 2, 2, "screenshot FILE")) return false;
  std::string why;
  if (!display_->screenshot(*engine_, t[1].text, &why)) return fail(why);
  return true;
}

// Each value is parsed before it is stored, so a malformed number leaves the old preference in
// place. The type word chooses the setter: "pref int KEY 3" stores an integer, "pref string KEY 3"
// the text "3".
bool Session::cmdPref(const std::vector<Token>& t) {
  if (!want(t, 4, 4, "pref int|float|string KEY VALUE")) return false;
  const std::string& type = t[1].text;
  const std::string& key = t[2].text;
  if (type == "int") {
    auto v = parseInt(t[3].text);
    if (!v) return fail("'" + t[3].text + "' is not an integer");
    engine_->prefs().setInt(key, *v);
  } else if (type == "float") {
    auto v = parseFloat(t[3].text);
    if (!v) return fail("'" + t[3].text + "' is not a number");
    engine_->prefs().setFloat(key, *v);
  } else if (type == "string") {
    engine_->prefs().setString(key, t[3].text);
  } else {
    return fail("usage: pref int|float|string KEY VALUE");
  }
  return true;
}

bool Session::cmdLoad(const std::vector<Token>& t) {
  if (!want(t, 2, 2, "load SCENE")) return false;
  std::string why;
  // Set before the load is tried, so bundle and savefile count as too late from the first attempt
  // on.
  loadedAny_ = true;
  // Recording starts before the scene loads, so that its start holds the bundle, seed, platform
  // and screen size the scene is about to see. Later loads find recorder_ set and go on in the
  // same recording.
  if (!recorder_ && !options_.recordTo.empty()) startRecording();
  if (!engine_->scenes().loadSceneNow(t[1].text, LoadMode::Single, &why)) return fail(why);
  return true;
}

bool Session::cmdScene(const std::vector<Token>& t) {
  if (!want(t, 2, 2, "scene NAME")) return false;
  // Starts an empty scene outside the engine's open ones; object adds to it until play hands it
  // over. A second scene line before play throws away what was described so far.
  staging_ = std::make_unique<Scene>(t[1].text);
  return true;
}

// Adds one object to the scene being described. "HUD/Controls/Action" makes "Action" under
// "HUD/Controls", which must have been described by an earlier line; a path without a slash makes
// a root. A path ending in a slash fails, as it leaves no name.
bool Session::cmdObject(const std::vector<Token>& t) {
  if (!want(t, 2, 5, "object PATH [tag=T] [layer=N] [inactive]")) return false;
  if (!describing()) return fail("object comes after scene NAME");
  const std::string& path = t[1].text;
  size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty()) return fail("an object needs a name");
  if (findIn(staging_->roots(), path) && path.find('/') != std::string::npos)
    return fail("object '" + path + "' is already described");
  // A bare name clashes only with another root, so a root "Action" is allowed beside "HUD/Action";
  // the test above covers paths with a slash.
  for (GameObject* r : staging_->roots())
    if (slash == std::string::npos && r->name() == path) return fail("object '" + path + "' is already described");
  GameObject* parent = nullptr;
  if (slash != std::string::npos) {
    parent = findIn(staging_->roots(), path.substr(0, slash));
    if (!parent) return fail("describe the parent '" + path.substr(0, slash) + "' first");
  }
  std::string tag;
  int layer = 0;
  bool inactive = false;
  // Options may come in any order, and of a repeated one the last counts. They are read in full
  // before createObject below, so a bad option leaves no half-made object in the scene.
  for (size_t i = 2; i < t.size(); ++i) {
    const std::string& opt = t[i].text;
    if (opt.rfind("tag=", 0) == 0) {
      tag = opt.substr(4);
    } else if (opt.rfind("layer=", 0) == 0) {
      auto l = parseInt(opt.substr(6));
      if (!l || *l < 0 || *l > 31) return fail("layer takes an integer from 0 to 31");
      layer = *l;
    } else if (opt == "inactive") {
      inactive = true;
    } else {
      return fail("unknown object option '" + opt + "'");
    }
  }
  GameObject* go = staging_->createObject(*engine_, name);
  if (parent) go->transform().setParent(&parent->transform(), false);
  if (!tag.empty()) go->setTag(tag);
  go->setLayer(layer);
  if (inactive) go->setActive(false);
  return true;
}

// Refuses a name that the registry knows but that is not a component type, since reflected types
// include others. When select finds no object the function returns without calling fail, leaving
// the reason to select, as the other commands do.
bool Session::cmdComponent(const std::vector<Token>& t) {
  if (!want(t, 3, 3, "component SELECTOR Type")) return false;
  GameObject* go = select(t[1].text, describing());
  if (!go) return false;
  const TypeInfo* type = TypeRegistry::global().find(t[2].text);
  if (!type || !type->isComponent) return fail("unknown component type '" + t[2].text + "'");
  if (!go->addComponent(type)) return fail("a " + t[2].text + " cannot be added");
  return true;
}

bool Session::cmdSet(const std::vector<Token>& t) {
  if (!want(t, 4, 4, "set SELECTOR Type.path VALUE")) return false;
  GameObject* go = nullptr;
  FieldSlot s;
  if (!slot(t[1].text, t[2].text, true, &go, &s)) return false;
  Value v;
  // The slot is resolved first because its type decides how the text is read; the same VALUE can
  // mean different things for different fields.
  if (!parseFor(t[3], s.type, &v)) return false;
  std::string why;
  if (!s.set(v, &why)) return fail(t[2].text + ": " + why);
  return true;
}

// Appends a call to the event's list, as a scene file's listener would be. Type, operation and
// argument are checked here, before the call is stored, so that a misspelt listener stops the
// scenario on its own line and not silently when the event fires.
bool Session::cmdListen(const std::vector<Token>& t) {
  if (!want(t, 5, 6, "listen SELECTOR Type.eventPath TARGET Type.Operation [ARG]")) return false;
  GameObject* go = nullptr;
  FieldSlot s;
  if (!slot(t[1].text, t[2].text, true, &go, &s)) return false;
  SceneEvent* ev = s.event();
  if (!ev) return fail(t[2].text + " is not an event");
  GameObject* target = select(t[3].text, describing());
  if (!target) return false;
  const std::string& opPath = t[4].text;
  // Splits at the first dot: "Door.Open" gives component "Door" and operation "Open".
  size_t dot = opPath.find('.');
  if (dot == std::string::npos) return fail("an operation reads Type.Operation, got '" + opPath + "'");
  PersistentCall call;
  call.target = target;
  call.component = opPath.substr(0, dot);
  call.operation = opPath.substr(dot + 1);
  CallBinding binding = bindCall(call.component, call.operation);
  if (binding.result == BindResult::UnknownType) return fail("unknown type '" + call.component + "'");
  if (!binding) return fail(call.component + " has no operation '" + call.operation + "'");
  if (t.size() == 6 && !parseArg(t[5], *binding.operation, &call.argument)) return false;
  // Runs without an ARG as well: call.argument then keeps its default value, and an operation that
  // cannot do without an argument is caught here.
  if (!binding.fits(call.argument))
    return fail(opPath + " takes no " + std::string(kindName(call.argument.kind())) + " argument");
  ev->calls.push_back(std::move(call));
  return true;
}

bool Session::cmdPlay(const std::vector<Token>& t) {
  if (!want(t, 1, 1, "play")) return false;
  if (!describing()) return fail("play comes after scene NAME");
  loadedAny_ = true;
  // Ownership of the scene passes to the scene manager, so further object lines need a new scene
  // NAME first. As with load, bundle and savefile are refused from here on.
  engine_->scenes().openScene(std::move(staging_), LoadMode::Single);
  return true;
}

// The one way a frame runs in these commands; frames and wait both come through here, so that
// recorder, engine and display see the same step. The recorder is told of a frame before the
// engine runs it, and the display once it is done.
void Session::step() {
  if (recorder_) recorder_->frame(dt_);
  engine_->frame(dt_);
  if (display_) display_->frameDone(dt_);
}

void Session::runFrames(int n) {
  for (int i = 0; i < n; ++i) step();
}

// Takes the state a replay has to begin from. It reads the current values, so seed, platform and
// screen lines given before the first load are covered by it.
void Session::startRecording() {
  SessionStart start;
  start.bundle = engine_->scenes().bundle();
  start.seed = seed_;
  start.device = engine_->app().platform() == PlatformKind::Device;
  start.screenWidth = engine_->app().screenWidth();
  start.screenHeight = engine_->app().screenHeight();
  // The first load reaches the recording as a passed-through command, like every later one.
  recorder_ = std::make_unique<SessionRecorder>(*engine_, start);
}

// Called by run after its command loop, also when a command failed, so the frames played up to the
// failure are still written. A failed write counts as an error of the scenario. The reset makes a
// second call do nothing.
void Session::finishRecording() {
  if (!recorder_) return;
  std::string why;
  if (recorder_->write(options_.recordTo, &why))
    out_ << "Recorded " << recorder_->frameCount() << " frames to " << options_.recordTo.string() << "\n";
  else
    error(why);
  recorder_.reset();
}

bool Session::cmdFrames(const std::vector<Token>& t) {
  if (!want(t, 2, 2, "frames N")) return false;
  auto n = parseInt(t[1].text);
  // Zero is a valid count and runs nothing; the upper bound gets a message of its own below.
  if (!n || *n < 0) return fail("frames takes a count, got '" + t[1].text + "'");
  if (*n > kMostFrames) return fail("frames takes at most " + std::to_string(kMostFrames) + " frames, got " + t[1].text);
  runFrames(*n);
  return true;
}

bool Session::cmdDt(const std::vector<Token>& t) {
  if (!want(t, 2, 2, "dt SECONDS")) return false;
  auto s = parseFloat(t[1].text);
  // Written as !(*s > 0) and not *s <= 0 because a NaN fails every comparison: this form refuses
  // it. isfinite then refuses infinity.
  if (!s || !(*s > 0) || !std::isfinite(*s)) return fail("dt takes a positive number of seconds");
  if (*s < kShortestStep) return fail("dt takes at least " + formatFloat(kShortestStep) + " seconds, got " + t[1].text);
  dt_ = *s;
  // The step is kept twice: dt_ is passed to each frame and used by wait for its bound, while the
  // engine's clock holds the same value for frames run without an argument. Changing only one
  // would let them drift apart.
  engine_->time().frameStep = dt_;
  return true;
}

bool Session::cmdWait(const std::vector<Token>& t) {
  if (!want(t, 2, 2, "wait SECONDS")) return false;
  auto s = parseFloat(t[1].text);
  if (!s || !(*s >= 0) || !std::isfinite(*s)) return fail("wait takes a number of seconds");
  // A wait is a number of frames of dt_ each; one that would run for ever is a mistake.
  if (*s / dt_ > kMostFrames)
    return fail("wait " + t[1].text + " would run more than " + std::to_string(kMostFrames) + " frames of " + formatFloat(dt_) + " s");
  // The clock adds up rounded steps and can end a hair short of the target. Fifty steps of 0.02
  // may reach only 0.99999998, and without the small margin "wait 1" would then run a 51st frame.
  // For "wait 0" the target lies just behind the present, so no frame runs.
  double until = engine_->time().unscaledTime + *s - 1e-6;
  while (engine_->time().unscaledTime < until) step();
  return true;
}

// Runs an operation at once, on the object itself for "GameObject.Operation" and on one of its
// components for another type name.
bool Session::cmdCall(const std::vector<Token>& t) {
  if (!want(t, 3, 4, "call SELECTOR Type.Operation [ARG]")) return false;
  GameObject* go = select(t[1].text, false);
  if (!go) return false;
  const std::string& opPath = t[2].text;
  size_t dot = opPath.find('.');
  if (dot == std::string::npos) return fail("an operation reads Type.Operation, got '" + opPath + "'");
  std::string typeName = opPath.substr(0, dot), opName = opPath.substr(dot + 1);
  Object* target = go;
  if (typeName != "GameObject") {
    target = componentOf(*go, typeName);
    if (!target) return false;
  }
  const OperationInfo* op = nullptr;
  // Walks from the object's actual type up through its bases and stops at the first match, so an
  // inherited operation is found and a derived type's own one comes first. The result is needed
  // before the call, because parseArg reads ARG by what the operation takes.
  for (const TypeInfo* ty = target->typeInfo(); ty && !op; ty = ty->base) op = ty->operation(opName);
  if (!op) return fail(typeName + " has no operation '" + opName + "'");
  Value arg;
  if (t.size() == 4 && !parseArg(t[3], *op, &arg)) return false;
  // The lookup above found the name, but whether one of its overloads accepts this kind of
  // argument shows only here.
  switch (callOperation(*target, opName, arg)) {
    case CallResult::Done: return true;
    case CallResult::NoOperation: return fail(typeName + " has no operation '" + opName + "'");
    case CallResult::NoOverload:
      return fail(opPath + " takes no " + std::string(kindName(arg.kind())) + " argument");
  }
  return true;
}

// Goes straight to the Button and not through the pointer, so the input holds no trace of it; that
// is why execute records the command as text.
bool Session::cmdClick(const std::vector<Token>& t) {
  if (!want(t, 2, 2, "click SELECTOR")) return false;
  GameObject* go = select(t[1].text, false);
  if (!go) return false;
  Button* b = go->getComponent<Button>();
  if (!b) return fail("'" + t[1].text + "' has no Button");
  b->click();
  return true;
}

bool Session::cmdActivate(const std::vector<Token>& t) {
  if (!want(t, 3, 3, "activate SELECTOR true|false")) return false;
  GameObject* go = select(t[1].text, describing());
  bool on = false;
  // The order matters: without an object expectBool is not asked, so the reason given by select
  // stays in error_.
  if (!go || !expectBool(t[2], &on)) return false;
  go->setActive(on);
  return true;
}

bool Session::cmdMove(const std::vector<Token>& t) {
  if (!want(t, 3, 3, "move SELECTOR (x,y,z)")) return false;
  GameObject* go = select(t[1].text, describing());
  if (!go) return false;
  // parseTuple accepts other lengths too, so the size is checked before the three elements are
  // read.
  auto v = parseTuple(t[2].text);
  if (!v || v->size() != 3) return fail("move takes a position (x,y,z)");
  go->transform().setPosition({(*v)[0], (*v)[1], (*v)[2]});
  return true;
}

bool Session::cmdKey(const std::vector<Token>& t) {
  bool down = false;
  // want has to come first, since upDown reads t[2], which exists only once the count is right.
  if (!want(t, 3, 3, "key NAME down|up") || !upDown(t[2], &down)) return false;
  engine_->input().injectKey(t[1].text, down);
  return true;
}

bool Session::cmdButton(const std::vector<Token>& t) {
  bool down = false;
  if (!want(t, 3, 3, "button NAME down|up") || !upDown(t[2], &down)) return false;
  engine_->input().injectButton(t[1].text, down);
  return true;
}

bool Session::cmdAxis(const std::vector<Token>& t) {
  if (!want(t, 3, 3, "axis NAME VALUE")) return false;
  auto v = parseFloat(t[2].text);
  if (!v) return fail("axis takes a number, got '" + t[2].text + "'");
  engine_->input().setAxis(t[1].text, *v);
  return true;
}

bool Session::cmdTouch(const std::vector<Token>& t) {
  if (!want(t, 5, 5, "touch ID began|moved|stationary|ended X Y")) return false;
  auto id = parseInt(t[1].text);
  auto x = parseFloat(t[3].text), y = parseFloat(t[4].text);
  static const std::map<std::string, TouchPhase> phases{{"began", TouchPhase::Began},
                                                        {"moved", TouchPhase::Moved},
                                                        {"stationary", TouchPhase::Stationary},
                                                        {"ended", TouchPhase::Ended},
                                                        {"canceled", TouchPhase::Canceled}};
  auto phase = phases.find(t[2].text);
  // The parts are parsed first and checked together, so nothing is injected unless the id, both
  // coordinates and the phase are valid.
  if (!id || !x || !y || phase == phases.end()) return fail("usage: touch ID began|moved|stationary|ended X Y");
  engine_->input().injectTouch(*id, phase->second, {*x, *y});
  return true;
}

bool Session::cmdPointer(const std::vector<Token>& t) {
  if (!want(t, 3, 4, "pointer X Y [down|held|up]")) return false;
  auto x = parseFloat(t[1].text), y = parseFloat(t[2].text);
  if (!x || !y) return fail("pointer takes a screen position X Y");
  Input& in = engine_->input();
  // The position goes in before the button, so that a press or release in the same line belongs to
  // the new place and not to the previous one.
  in.injectPointer({*x, *y});
  if (t.size() == 4) {
    const std::string& b = t[3].text;
    if (b == "down") in.injectPointerButton(true);
    else if (b == "up") in.injectPointerButton(false);
    else if (b == "held") {
      // Presses only when the pointer is not down already, so a drag can be written as a row of
      // "held" lines without a fresh press at each point.
      if (!in.pointerHeld()) in.injectPointerButton(true);
    } else {
      return fail("expected down, held or up, got '" + b + "'");
    }
  }
  return true;
}

bool Session::cmdAccel(const std::vector<Token>& t) {
  if (!want(t, 4, 4, "accel X Y Z")) return false;
  auto x = parseFloat(t[1].text), y = parseFloat(t[2].text), z = parseFloat(t[3].text);
  if (!x || !y || !z) return fail("accel takes three numbers");
  engine_->input().setAcceleration({*x, *y, *z});
  return true;
}

}  // namespace vantrel::scenario
