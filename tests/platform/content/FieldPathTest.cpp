/*
 * Checks how a text path such as "Road.lanes[2].marks[1]" is followed from a game object through
 * its reflected components, and what can then be read or set through the slot it ends at. The
 * fixture builds two objects, A and B, each with a Road; the tests fill or link those roads,
 * resolve a path with growing on or off, and compare the result with the Road members themselves.
 * Failures are compared by their exact text, so rewording a message in the resolver means changing
 * it here too.
 */
#include "platform/content/FieldPath.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/events/SceneEvent.h"
#include "platform/reflect/Reflect.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Transform.h"

namespace vantrel {
namespace {

// The default width of 3 matters: it is how a test recognises an entry that growing has made but
// nothing has set.
struct Lane {
  VANTREL_RECORD(Lane)
  float width = 3;
  std::vector<int> marks;
};
void Lane::reflect(TypeBuilder<Lane>& t) { t.field("width", &Lane::width).field("marks", &Lane::marks); }

class Road : public Behaviour {
  VANTREL_TYPE(Road, Behaviour)
 public:
  std::vector<Lane> lanes;
  std::vector<std::shared_ptr<Lane>> spares;  // slots that may be empty or share a lane
  // Two kinds of reference: after an object the path may go on with a component type or a field of
  // the object, after a component with a field of that component.
  Ref<GameObject> exit;
  Ref<Road> next;
  SceneEvent onOpen;
  int length = 10;
};
VANTREL_DEFINE_TYPE(Road)
void Road::reflect(TypeBuilder<Road>& t) {
  // The strings are the names that paths must spell; the C++ member names play no part in the
  // lookup.
  t.field("lanes", &Road::lanes).field("spares", &Road::spares).field("exit", &Road::exit).field("next", &Road::next);
  t.field("onOpen", &Road::onOpen).field("length", &Road::length);
}

class FieldPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs after the engine member is built but before the first object, so Road is registered by
    // the time addComponent needs it.
    registerTypes<GameObject, Component, Behaviour, Transform, Road>();
    a = engine.createObject("A");
    b = engine.createObject("B");
    roadA = a->addComponent<Road>();
    roadB = b->addComponent<Road>();
  }
  bool resolve(GameObject* go, const std::string& path, bool grow, FieldSlot* s, std::string* why) {
    return resolveFieldPath(*go, path, grow, s, why);
  }
  Engine engine{EngineConfig{std::filesystem::temp_directory_path() / "vantrel-fieldpath", {}, "missions", false}};
  GameObject* a = nullptr;
  GameObject* b = nullptr;
  Road* roadA = nullptr;
  Road* roadB = nullptr;
};

TEST_F(FieldPathTest, SettingPastTheEndGrowsArraysOnTheWayReadingDoesNot) {
  FieldSlot s;
  std::string why;
  // Both arrays start empty. Index 2 makes three lanes and index 1 makes two marks in the last of
  // them, so setting 7 leaves {0, 7}, with the skipped mark at zero.
  ASSERT_TRUE(resolve(a, "Road.lanes[2].marks[1]", true, &s, &why)) << why;
  ASSERT_TRUE(s.set(Value(7), &why)) << why;
  ASSERT_EQ(roadA->lanes.size(), 3u);
  EXPECT_EQ(roadA->lanes[2].marks, (std::vector<int>{0, 7}));
  EXPECT_FLOAT_EQ(roadA->lanes[0].width, 3.0f);  // new entries keep their defaults

  // Index 3 is the first one past three entries. With growing off the path fails, and the size
  // stays 3.
  EXPECT_FALSE(resolve(a, "Road.lanes[3].width", false, &s, &why));
  EXPECT_EQ(why, "index 3 is past the end of 'Road.lanes' (3 entries)");
  EXPECT_EQ(roadA->lanes.size(), 3u);
}

TEST_F(FieldPathTest, RecordSlotsMayBeEmptyOrShared) {
  roadA->spares = {nullptr, std::make_shared<Lane>()};
  // Copies the pointer, not the lane: slots 1 and 2 now hold the same Lane, while slot 0 is empty.
  roadA->spares.push_back(roadA->spares[1]);
  FieldSlot s;
  std::string why;
  // Reading through an empty slot says so; setting through it fills it.
  EXPECT_FALSE(resolve(a, "Road.spares[0].width", false, &s, &why));
  EXPECT_EQ(why, "'Road.spares[0]' is none");
  ASSERT_TRUE(resolve(a, "Road.spares[0].width", true, &s, &why)) << why;
  ASSERT_TRUE(s.set(Value(5.0f), &why)) << why;
  ASSERT_TRUE(roadA->spares[0]);
  EXPECT_FLOAT_EQ(roadA->spares[0]->width, 5.0f);
  // A lane in two slots: a change through one shows in the other.
  ASSERT_TRUE(resolve(a, "Road.spares[2].width", false, &s, &why)) << why;
  ASSERT_TRUE(s.set(Value(8.0f), &why)) << why;
  EXPECT_FLOAT_EQ(roadA->spares[1]->width, 8.0f);
  // The slot itself takes none, and nothing else.
  ASSERT_TRUE(resolve(a, "Road.spares[1]", false, &s, &why)) << why;
  EXPECT_EQ(s.type->kind, Kind::Record);
  EXPECT_FALSE(s.set(Value(1), &why));
  // An empty Value clears slot 1 alone. The lane lives on because slot 2 still shares ownership of
  // it.
  ASSERT_TRUE(s.set(Value(), &why)) << why;
  EXPECT_FALSE(roadA->spares[1]);
  EXPECT_TRUE(roadA->spares[2]);
}

TEST_F(FieldPathTest, FollowsReferencesToComponentsAndObjects) {
  // Road A keeps its default length of 10, so reading 42 proves that the reference was followed to
  // road B.
  roadA->next = roadB;
  roadB->length = 42;
  roadA->exit = b;
  FieldSlot s;
  std::string why;
  ASSERT_TRUE(resolve(a, "Road.next.length", false, &s, &why)) << why;
  EXPECT_EQ(s.get().asInt(), 42);
  // Through an object reference a component type name picks that component.
  ASSERT_TRUE(resolve(a, "Road.exit.Road.length", false, &s, &why)) << why;
  EXPECT_EQ(s.get().asInt(), 42);
  ASSERT_TRUE(resolve(a, "Road.exit.name", false, &s, &why)) << why;
  EXPECT_EQ(s.get().asString(), "B");

  roadA->next = nullptr;
  EXPECT_FALSE(resolve(a, "Road.next.length", false, &s, &why));
  EXPECT_EQ(why, "'Road.next' is none");
}

TEST_F(FieldPathTest, EventsAndPropertiesAreReachable) {
  FieldSlot s;
  std::string why;
  ASSERT_TRUE(resolve(a, "Road.onOpen", false, &s, &why)) << why;
  // Compares addresses: the slot must lead to the member itself, not to a copy of the event.
  EXPECT_EQ(s.event(), &roadA->onOpen);
  ASSERT_TRUE(resolve(a, "Transform.position", false, &s, &why)) << why;
  ASSERT_TRUE(s.set(Value(Vector3{1, 2, 3}), &why)) << why;
  EXPECT_EQ(a->transform().position(), (Vector3{1, 2, 3}));
  EXPECT_EQ(s.event(), nullptr);
}

TEST_F(FieldPathTest, BadPathsSayWhichPartFailed) {
  GameObject* bare = engine.createObject("Bare");
  struct Case {
    GameObject* go;
    const char* path;
    const char* why;
  };
  const Case cases[] = {
      {a, "Road", "a field path reads Type.field, got 'Road'"},
      {a, "Bridge.length", "unknown component type 'Bridge'"},
      {bare, "Road.length", "'Bare' has no Road"},
      {a, "Road.width", "unknown field 'Road.width'"},
      {a, "Road.length[0]", "'Road.length' is not an array"},
      {a, "Road.lanes[x]", "bad index in 'lanes[x]'"},
      {a, "Road.length.value", "'Road.length' holds no fields"},
      {a, "Road..length", "empty field name in 'Road..length'"},
      // An index is bounded before anything grows: SIZE_MAX wrapped the resize to 0 and wrote
      // past the array, 10^15 aborted on bad_alloc.
      {a, "Road.lanes[18446744073709551615].width",
       "index 18446744073709551615 of 'lanes' is past the most an array holds (1000000 elements)"},
      {a, "Road.lanes[1000000000000000]",
       "index 1000000000000000 of 'lanes' is past the most an array holds (1000000 elements)"},
      {a, "Road.lanes[0].marks[1000000]",
       "index 1000000 of 'marks' is past the most an array holds (1000000 elements)"},
      {a, "Road.lanes[99999999999999999999999]", "index 99999999999999999999999 of 'lanes' is past the most an array holds (1000000 elements)"},
  };
  // Growing is on for all rows, so a refusal can't be put down to reading only, and the check on
  // lanes after the loop means something. The path "Road.lanes[0].marks[1000000]" has a good first
  // index, yet lanes must stay empty, so the later index has to be checked before the earlier
  // array grows.
  for (const Case& c : cases) {
    FieldSlot s;
    std::string why;
    EXPECT_FALSE(resolve(c.go, c.path, true, &s, &why)) << c.path;
    EXPECT_EQ(why, c.why) << c.path;
  }
  EXPECT_TRUE(roadA->lanes.empty());  // nothing grew on the way to a bad part
}

TEST_F(FieldPathTest, TheLastIndexBelowTheBoundGrows) {
  FieldSlot s;
  std::string why;
  // With at most 1000000 elements, 999999 is the last valid index; the table above refuses
  // 1000000.
  ASSERT_TRUE(resolve(a, "Road.lanes[0].marks[999999]", true, &s, &why)) << why;
  ASSERT_TRUE(s.set(Value(7), &why)) << why;
  ASSERT_EQ(roadA->lanes.size(), 1u);
  EXPECT_EQ(roadA->lanes[0].marks.size(), 1000000u);
  EXPECT_EQ(roadA->lanes[0].marks.back(), 7);
}

}  // namespace
}  // namespace vantrel
