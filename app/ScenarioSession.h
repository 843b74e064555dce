#pragma once
// One scenario file running in its own engine: the runner's state and its three parts,
//   ScenarioValues.cpp        selectors and values (objects, references, tokens, matching)
//   ScenarioCommands.cpp      the command table and the commands
//   ScenarioExpectations.cpp  the expectation table and what `expect` / `print` look at
//   ScenarioTap.cpp           `tap`: where an object is drawn on the screen
// Adding a command or an expectation is one table entry and one member function.
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScenarioRunner.h"
#include "app/ScenarioSyntax.h"
#include "app/SessionRecorder.h"
#include "platform/content/FieldPath.h"

namespace vantrel {

class ScenarioDisplay;

class Engine;
class GameObject;
class Component;
class Scene;
struct OperationInfo;

namespace scenario {

constexpr float kTolerance = 1e-4f;

bool nearlyEqual(float a, float b);
bool nearlyEqualAngle(float a, float b);
bool endsWith(std::string_view s, std::string_view suffix);

class Session {
 public:
  Session(const ScenarioOptions& options, std::ostream& out, std::string label, ScenarioTotals* totals)
      : options_(options), out_(out), label_(std::move(label)), totals_(totals) {}

  // False when the file could not start for a reason that stops every later file too.
  bool run(std::istream& in);

 private:
  using Tokens = std::vector<Token>;
  using Command = bool (Session::*)(const Tokens&);

  // What one `expect` or `print` line looks at; `value` is the expected value (null when
  // printing), `actual` the found value as printed, `ok` whether it matched.
  struct Observation {
    const Tokens& t;
    bool printing;
    const Token* value;
    std::string* actual;
    bool* ok;
  };
  using Expectation = bool (Session::*)(Observation&);

  // ---------------------------------------------------------------- reporting
  std::string where() const;
  void error(const std::string& why);
  bool fail(std::string why);
  // The text of the line after its first `skip` tokens, as written (comment removed).
  std::string restOfLine(const Tokens& t, size_t skip) const;
  // Counts one expectation; a failed one says what was expected and what was found.
  void check(bool ok, const Tokens& t, const std::string& actual);
  void print(const Tokens& t, const std::string& actual);
  bool want(const Tokens& t, size_t min, size_t max, const char* usage);

  // ---------------------------------------------------------------- selectors and values
  static GameObject* findIn(const std::vector<GameObject*>& roots, std::string_view sel);
  std::vector<GameObject*> stagingObjects() const;
  // Finds the object a selector names: in the fixture being described when `fixture` is set,
  // else in the open scenes (inactive objects included). Null with error_ set when nothing matches.
  GameObject* select(const std::string& sel, bool fixture);
  bool describing() const { return staging_ != nullptr; }
  // "SELECTOR" or "SELECTOR:Type" as a reference value.
  bool reference(const std::string& text, Value* out);
  // A token read for a slot of the given description (null: whatever it looks like).
  bool parseFor(const Token& tok, const TypeDesc* desc, Value* out);
  // An argument for an operation: read to fit one of its overloads.
  bool parseArg(const Token& tok, const OperationInfo& op, Value* out);
  bool expectBool(const Token& tok, bool* out);
  // Whether an actual value matches what the line expects.
  bool matches(const Value& actual, const Token& tok, const TypeDesc* desc, const std::string& field);
  bool slot(const std::string& sel, const std::string& path, bool grow, GameObject** go, FieldSlot* out);
  Component* componentOf(GameObject& go, const std::string& typeName);
  bool upDown(const Token& tok, bool* down);

  // ---------------------------------------------------------------- commands
  bool execute(const Tokens& t);
  bool cmdBundle(const Tokens& t);
  bool cmdSeed(const Tokens& t);
  bool cmdPlatform(const Tokens& t);
  bool cmdScreen(const Tokens& t);
  bool cmdPref(const Tokens& t);
  bool cmdSavefile(const Tokens& t);
  bool cmdScreenshot(const Tokens& t);
  bool cmdLoad(const Tokens& t);
  bool cmdScene(const Tokens& t);
  bool cmdObject(const Tokens& t);
  bool cmdComponent(const Tokens& t);
  bool cmdSet(const Tokens& t);
  bool cmdListen(const Tokens& t);
  bool cmdPlay(const Tokens& t);
  void runFrames(int n);
  void step();  // one engine frame of dt_, told to the recorder first
  // The session recorder starts at the first load when the options ask for a recording.
  void startRecording();
  void finishRecording();
  bool cmdFrames(const Tokens& t);
  bool cmdDt(const Tokens& t);
  bool cmdWait(const Tokens& t);
  bool cmdCall(const Tokens& t);
  bool cmdClick(const Tokens& t);
  bool cmdActivate(const Tokens& t);
  bool cmdMove(const Tokens& t);
  bool cmdKey(const Tokens& t);
  bool cmdButton(const Tokens& t);
  bool cmdAxis(const Tokens& t);
  bool cmdTouch(const Tokens& t);
  bool cmdTap(const Tokens& t);  // ScenarioTap.cpp
  bool cmdPointer(const Tokens& t);
  bool cmdAccel(const Tokens& t);
  bool cmdExpect(const Tokens& t);
  bool cmdPrint(const Tokens& t);

  // ---------------------------------------------------------------- expectations
  // Looks up the expectation `t[1]` names and runs it.
  bool observe(const Tokens& t, bool printing, std::string* actual, bool* ok);
  // The token count check: `args` words after WHAT, then the value unless printing.
  bool need(Observation& o, size_t args, const char* usage);
  bool number(Observation& o, float actualValue);
  bool boolean(Observation& o, bool actualValue);
  bool intExact(int actualValue, const Token* value, bool* ok);
  bool expectPref(Observation& o);
  bool expectLog(Observation& o);
  bool expectActive(Observation& o);
  bool expectExists(Observation& o);
  bool expectEnabled(Observation& o);
  bool expectField(Observation& o);
  bool expectScene(Observation& o);
  bool expectLoaded(Observation& o);
  bool expectTimescale(Observation& o);
  bool expectVolume(Observation& o);
  bool expectParam(Observation& o);

  const ScenarioOptions& options_;
  std::ostream& out_;
  std::string label_;
  ScenarioTotals* totals_;
  Engine* engine_ = nullptr;
  ScenarioDisplay* display_ = nullptr;
  std::unique_ptr<Scene> staging_;
  std::string error_;
  int lineNo_ = 0;
  float dt_ = 1.0f / 60.0f;
  bool loadedAny_ = false;
  uint32_t seed_ = 0;
  std::unique_ptr<SessionRecorder> recorder_;
};

}  // namespace scenario
}  // namespace vantrel
