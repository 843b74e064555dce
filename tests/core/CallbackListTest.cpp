// The game manager's callback lists: order, duplicates, removal of the last matching entry,
// changes made while a dispatch runs, and owners that are gone.
#include "core/CallbackList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vantrel {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A list member that records its calls; `during` runs inside its first operation.
struct Probe : Object {
  Probe(std::string n, std::vector<std::string>* log) : name(std::move(n)), out(log) {}
  std::string name;
  std::vector<std::string>* out;
  std::function<void()> during;
  void Tick() {
    out->push_back(name + ".Tick");
    if (during) during();
  }
  void Other() { out->push_back(name + ".Other"); }
};

class CallbackListTest : public ::testing::Test {
 protected:
  std::vector<std::string> calls;
  Probe a{"a", &calls}, b{"b", &calls};
  CallbackList list;
};

TEST_F(CallbackListTest, DispatchesInOrderOfAddingAndKeepsDuplicates) {
  list.add(a, &Probe::Tick);
  list.add(b, &Probe::Tick);
  list.add(a, &Probe::Tick);
  list.add(a, &Probe::Other);
  EXPECT_EQ(list.count(a, &Probe::Tick), 2u);
  list.dispatch();
  EXPECT_THAT(calls, ElementsAre("a.Tick", "b.Tick", "a.Tick", "a.Other"));
}

TEST_F(CallbackListTest, RemovalTakesTheMatchingEntryAddedLast) {
  list.add(a, &Probe::Tick);
  list.add(b, &Probe::Tick);
  list.add(a, &Probe::Tick);
  list.add(b, &Probe::Other);
  list.remove(a, &Probe::Tick);
  list.dispatch();
  EXPECT_THAT(calls, ElementsAre("a.Tick", "b.Tick", "b.Other"));
  // Same object with another operation, or another object: not a match.
  calls.clear();
  list.remove(a, &Probe::Other);
  list.remove(b, &Probe::Other);
  list.remove(b, &Probe::Other);
  list.dispatch();
  EXPECT_THAT(calls, ElementsAre("a.Tick", "b.Tick"));
  EXPECT_EQ(list.size(), 2u);
}

TEST_F(CallbackListTest, EmptyListDispatchesNothing) {
  list.add(a, &Probe::Tick);
  list.remove(a, &Probe::Tick);
  EXPECT_TRUE(list.empty());
  list.dispatch();
  EXPECT_THAT(calls, IsEmpty());
}

TEST_F(CallbackListTest, ChangesDuringDispatchTakeEffectFromTheNextDispatch) {
  // a removes itself and adds b while the list runs; b is not called in this dispatch,
  // and the entry after a (a.Other) still is.
  a.during = [&] {
    list.remove(a, &Probe::Tick);
    list.add(b, &Probe::Tick);
  };
  list.add(a, &Probe::Tick);
  list.add(a, &Probe::Other);
  list.dispatch();
  EXPECT_THAT(calls, ElementsAre("a.Tick", "a.Other"));
  calls.clear();
  list.dispatch();
  EXPECT_THAT(calls, ElementsAre("a.Other", "b.Tick"));
}

TEST_F(CallbackListTest, RemovedDuringDispatchStillRunsInThatDispatch) {
  a.during = [&] { list.remove(b, &Probe::Tick); };
  list.add(a, &Probe::Tick);
  list.add(b, &Probe::Tick);
  list.dispatch();
  EXPECT_THAT(calls, ElementsAre("a.Tick", "b.Tick"));
  calls.clear();
  a.during = nullptr;
  list.dispatch();
  EXPECT_THAT(calls, ElementsAre("a.Tick"));
}

TEST_F(CallbackListTest, EntryOfAnObjectThatIsGoneIsSkipped) {
  auto gone = std::make_unique<Probe>("gone", &calls);
  list.add(*gone, &Probe::Tick);
  list.add(a, &Probe::Tick);
  // Destroyed by an earlier entry of the same dispatch: skipped too.
  auto later = std::make_unique<Probe>("later", &calls);
  a.during = [&] { later.reset(); };
  list.add(*later, &Probe::Tick);
  gone.reset();
  list.dispatch();
  EXPECT_THAT(calls, ElementsAre("a.Tick"));
}

}  // namespace
}  // namespace vantrel
