// Scene events: persistent calls in order, then listeners; missing pieces skipped
// silently; the overload of an operation chosen by the kind of the fixed argument.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/events/SceneEvent.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/Transform.h"
#include "support/EngineTestSupport.h"

namespace vantrel {
namespace {

using ::testing::ElementsAre;
using vantrel::testing::traced;

// The values leave a gap, so High reported as 5 proves that the value travels and not the position
// in the list, which would be 1.
enum class Gear { Low = 1, High = 5 };

// "Take" has one overload of every argument kind; the other operations have only some,
// to show the fall-backs.
class Receiver : public Behaviour {
  VANTREL_TYPE(Receiver, Behaviour)
 public:
  void Take() { say("none"); }
  void Take(bool v) { say(std::string("bool ") + (v ? "true" : "false")); }
  void Take(int v) { say("int " + std::to_string(v)); }
  void Take(float v) { say("float " + std::to_string(v)); }
  void Take(std::string v) { say("string " + v); }
  void Take(GameObject* v) { say("object " + (v ? v->name() : std::string("none"))); }
  // Reports the name of the owning object, so the words "object" and "component" are what tell
  // this overload from the one above.
  void Take(Transform* v) { say("component " + (v ? v->gameObject().name() : std::string("none"))); }
  void Take(Gear g) { say("enum " + std::to_string(static_cast<int>(g))); }
  void OnlyFloat(float v) { say("OnlyFloat " + std::to_string(v)); }
  void OnlyGear(Gear g) { say("OnlyGear " + std::to_string(static_cast<int>(g))); }
  void OnlyObject(GameObject* v) { say("OnlyObject " + (v ? v->name() : std::string("none"))); }
  void OnlyComponent(Transform* v) { say("OnlyComponent " + (v ? v->gameObject().name() : std::string("none"))); }

 private:
  // The object's name comes first, so one trace can show which of the two receivers ran and in
  // what order.
  void say(const std::string& s) { testing::trace(engine(), name() + " " + s); }
};
VANTREL_DEFINE_TYPE(Receiver)
void Receiver::reflect(TypeBuilder<Receiver>& t) {
  // The names let a text argument stand for a Gear: "High" becomes 5, while "Reverse" is not
  // listed and makes the call be skipped.
  t.enumType<Gear>("Gear", {{"Low", 1}, {"High", 5}});
  // The address of an overloaded method is ambiguous by itself, so each cast picks one signature.
  // All eight are registered under the same name, and the argument's kind decides among them at
  // invoke time.
  t.op("Take", static_cast<void (Receiver::*)()>(&Receiver::Take))
      .op("Take", static_cast<void (Receiver::*)(bool)>(&Receiver::Take))
      .op("Take", static_cast<void (Receiver::*)(int)>(&Receiver::Take))
      .op("Take", static_cast<void (Receiver::*)(float)>(&Receiver::Take))
      .op("Take", static_cast<void (Receiver::*)(std::string)>(&Receiver::Take))
      .op("Take", static_cast<void (Receiver::*)(GameObject*)>(&Receiver::Take))
      .op("Take", static_cast<void (Receiver::*)(Transform*)>(&Receiver::Take))
      .op("Take", static_cast<void (Receiver::*)(Gear)>(&Receiver::Take));
  t.op("OnlyFloat", &Receiver::OnlyFloat).op("OnlyGear", &Receiver::OnlyGear);
  t.op("OnlyObject", &Receiver::OnlyObject).op("OnlyComponent", &Receiver::OnlyComponent);
}

// A receiver whose own "Take" hides its base's.
class LoudReceiver : public Receiver {
  VANTREL_TYPE(LoudReceiver, Receiver)
 public:
  void TakeLoud(int v) { testing::trace(engine(), name() + " loud int " + std::to_string(v)); }
};
VANTREL_DEFINE_TYPE(LoudReceiver)
void LoudReceiver::reflect(TypeBuilder<LoudReceiver>& t) { t.op("Take", &LoudReceiver::TakeLoud); }

// Runs its own event again from one of that event's calls: a loop written in a scene file.
class Looper : public Behaviour {
  VANTREL_TYPE(Looper, Behaviour)
 public:
  SceneEvent again;
  int runs = 0;
  void Again() {
    ++runs;
    again.invoke();
  }
};
VANTREL_DEFINE_TYPE(Looper)
void Looper::reflect(TypeBuilder<Looper>& t) {
  t.field("again", &Looper::again);
  t.op("Again", &Looper::Again);
}

class SceneEventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTypes<GameObject, Component, Behaviour, Transform, Receiver, LoudReceiver, Looper>();
    a = engine.createObject("A");
    b = engine.createObject("B");
    a->addComponent<Receiver>();
    b->addComponent<Receiver>();
    engine.frame();
    testing::clearTrace(engine);
  }
  static PersistentCall call(GameObject* target, std::string component, std::string op, Value arg = {}) {
    PersistentCall c;
    c.target = target;
    c.component = std::move(component);
    c.operation = std::move(op);
    c.argument = std::move(arg);
    return c;
  }
  testing::TempDir dir;
  Engine engine{testing::configIn(dir)};
  GameObject* a = nullptr;
  GameObject* b = nullptr;
};

TEST_F(SceneEventTest, PersistentCallsRunInOrderThenListenersInOrder) {
  SceneEvent ev;
  // Added before any persistent call, yet expected after them: the two groups keep their own
  // order, whatever the order of adding across groups.
  ev.addListener([&] { testing::trace(engine, "listener 1"); });
  ev.calls.push_back(call(b, "Receiver", "Take", Value(2)));
  ev.calls.push_back(call(a, "Receiver", "Take", Value(1)));
  // The returned id removes exactly this listener; the ones before and after it must keep running
  // in their order.
  int second = ev.addListener([&] { testing::trace(engine, "listener 2"); });
  ev.addListener([&] { testing::trace(engine, "listener 3"); });
  // Here the component name is "GameObject", so the operation goes to the target object itself. It
  // leaves no trace line and is checked through activeSelf.
  ev.calls.push_back(call(a, "GameObject", "SetActive", Value(false)));
  ev.removeListener(second);
  ev.invoke();
  EXPECT_THAT(traced(engine), ElementsAre("B int 2", "A int 1", "listener 1", "listener 3"));
  EXPECT_FALSE(a->activeSelf());
}

// An event that calls itself runs kMaxReentry deep; the next nested invocation is skipped
// with one warning, however many branches the loop has, and the next loop warns again.
TEST_F(SceneEventTest, AnEventThatRunsItselfStopsFourDeepWithOneWarning) {
  const std::string warning = "Warning: An event calls itself (A Looper.Again) more than 4 deep: the nested call is skipped";
  for (int branches : {1, 3}) {
    SCOPED_TRACE(branches);
    auto* looper = a->addComponent<Looper>();
    for (int i = 0; i < branches; ++i) looper->again.calls.push_back(call(a, "Looper", "Again"));
    engine.log().clear();
    looper->again.invoke();
    int runs = 0;  // branches + branches^2 + ... + branches^4
    for (int level = 1, n = 1; level <= SceneEvent::kMaxReentry; ++level) runs += (n *= branches);
    EXPECT_EQ(looper->runs, runs);
    EXPECT_EQ(engine.log().count(warning), 1u);
    looper->again.invoke();
    EXPECT_EQ(looper->runs, 2 * runs);
    EXPECT_EQ(engine.log().count(warning), 2u);
    engine.destroy(looper);
    engine.frame();
  }
  // Nesting a few deep is still fine: no warning.
  auto* looper = b->addComponent<Looper>();
  engine.log().clear();
  int left = 2;
  looper->again.addListener([&] {
    if (left-- > 0) looper->again.invoke();
  });
  looper->again.invoke();
  EXPECT_EQ(left, -1);
  EXPECT_TRUE(engine.log().lines().empty());
}

TEST_F(SceneEventTest, EmptyEventDoesNothing) {
  SceneEvent ev;
  EXPECT_TRUE(ev.empty());
  ev.invoke();
  // Looks at the whole log and not only at the trace, so a warning would fail the test as well.
  EXPECT_TRUE(engine.log().lines().empty());
}

TEST_F(SceneEventTest, MissingTargetComponentOrOperationIsSkippedSilently) {
  GameObject* gone = engine.createObject("Gone");
  gone->addComponent<Receiver>();
  SceneEvent ev;
  ev.calls.push_back(call(gone, "Receiver", "Take", Value(1)));    // target destroyed below
  ev.calls.push_back(call(nullptr, "Receiver", "Take", Value(2)));  // never set
  ev.calls.push_back(call(a, "Transformer", "Take", Value(3)));     // no such type
  ev.calls.push_back(call(a, "Transform", "Take", Value(4)));       // the component lacks that operation
  ev.calls.push_back(call(a, "Receiver", "Nothing", Value(5)));     // no such operation
  ev.calls.push_back(call(a, "Receiver", "OnlyGear", Value(true)));  // no overload for a bool
  // The one valid call stands last, so its line proves that the skipped calls before it did not
  // end the dispatch.
  ev.calls.push_back(call(b, "Receiver", "Take", Value(6)));
  // Destroyed after the call was stored, so the event is left with a reference to an object that
  // is gone. The trace is cleared after the frame to leave only what invoke writes.
  engine.destroy(gone);
  engine.frame();
  testing::clearTrace(engine);
  ev.invoke();
  // The raw log is compared, with the "> " that marks trace lines, so a message about any skipped
  // call would show up as an extra line.
  EXPECT_THAT(engine.log().lines(), ElementsAre("> B int 6"));
}

// An event keeps what its calls resolved; when the target's components change between
// invokes, each invoke still reaches what is there now.
TEST_F(SceneEventTest, ACallFollowsTheComponentsItsTargetHasAtEachInvoke) {
  GameObject* c = engine.createObject("C");
  SceneEvent ev;
  ev.calls.push_back(call(c, "Receiver", "Take", Value(1)));
  ev.invoke();  // no receiver yet
  auto* loud = c->addComponent<LoudReceiver>();
  ev.invoke();
  ev.invoke();
  engine.lifecycle().destroyComponentNow(*loud);
  ev.invoke();  // none again
  c->addComponent<Receiver>();
  ev.invoke();
  EXPECT_THAT(engine.log().lines(), ElementsAre("> C loud int 1", "> C loud int 1", "> C int 1"));
}

TEST_F(SceneEventTest, OverloadIsChosenByTheKindOfTheArgument) {
  struct Case {
    const char* op;
    Value arg;
    const char* expected;  // what the receiver reports, or "" for a skipped call
  };
  // The first eight rows match an overload exactly. The rest show conversions: an int widens to
  // float, a name or an int becomes a Gear, and an object and its component stand in for each
  // other. Text is not parsed as a number, so "3" does not reach OnlyFloat.
  const Case cases[] = {
      {"Take", Value(), "A none"},
      {"Take", Value(true), "A bool true"},
      {"Take", Value(7), "A int 7"},
      {"Take", Value(2.5f), "A float 2.500000"},
      {"Take", Value("hi"), "A string hi"},
      {"Take", Value::reference(Kind::Object, b), "A object B"},
      {"Take", Value::reference(Kind::Component, &b->transform()), "A component B"},
      {"Take", Value::enumValue(5), "A enum 5"},
      // Fall-backs when the exact kind has no overload.
      {"OnlyFloat", Value(3), "A OnlyFloat 3.000000"},
      {"OnlyFloat", Value("3"), ""},
      {"OnlyGear", Value("High"), "A OnlyGear 5"},
      {"OnlyGear", Value(1), "A OnlyGear 1"},
      {"OnlyGear", Value("Reverse"), ""},
      {"OnlyObject", Value::reference(Kind::Component, &b->transform()), "A OnlyObject B"},
      {"OnlyObject", Value(), "A OnlyObject none"},
      {"OnlyComponent", Value::reference(Kind::Object, b), "A OnlyComponent B"},
      {"OnlyComponent", Value(2.0f), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.op) + " with " + kindName(c.arg.kind()));
    testing::clearTrace(engine);
    SceneEvent ev;
    ev.calls.push_back(call(a, "Receiver", c.op, c.arg));
    ev.invoke();
    // Tests the first character: an empty expected string starts with its terminator, so that row
    // expects no trace at all.
    if (*c.expected) EXPECT_THAT(traced(engine), ElementsAre(c.expected));
    else EXPECT_TRUE(traced(engine).empty());
  }
}

TEST_F(SceneEventTest, ACallMayChangeTheEventWithoutDisturbingTheRunningDispatch) {
  SceneEvent ev;
  ev.calls.push_back(call(a, "Receiver", "Take", Value(1)));
  // The listener empties both lists, its own entry included, while invoke is still running it, so
  // the dispatch must not depend on the event's lists staying as they were.
  ev.addListener([&] {
    testing::trace(engine, "listener");
    ev.calls.clear();
    ev.removeAllListeners();
  });
  ev.calls.push_back(call(b, "Receiver", "Take", Value(2)));
  ev.invoke();
  // The second invoke finds an empty event and adds nothing, so each line appears once.
  ev.invoke();
  EXPECT_THAT(traced(engine), ElementsAre("A int 1", "B int 2", "listener"));
}

}  // namespace
}  // namespace vantrel
