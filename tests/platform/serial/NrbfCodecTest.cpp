// The MS-NRBF writer and reader: the layout the writer produces, round trips of graphs with
// every feature, record forms only other writers produce, and hostile or damaged streams.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>

#include "platform/serial/NrbfReader.h"
#include "platform/serial/NrbfWriter.h"
#include "NrbfTestBytes.h"

namespace vantrel::nrbf {
namespace {

using testing::Bytes;

const char* kLib = "Test.Lib, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null";

// A text rendering of the graph reachable from the root that does not depend on object
// order: objects are numbered in order of first visit, so sharing shows as "@n".
std::string describe(const Graph& g) {
  std::map<int32_t, int> seen;
  std::string out;
  std::function<void(const Value&)> value = [&](const Value& v) {
    if (v.isNull()) {
      out += "null";
      return;
    }
    if (v.kind == Value::Kind::Primitive) {
      out += "p" + std::to_string(static_cast<int>(v.type)) + ":" + std::to_string(v.bits);
      return;
    }
    const Object* o = g.target(v);
    if (!o) {
      out += "<bad>";
      return;
    }
    auto [it, isNew] = seen.emplace(v.object, static_cast<int>(seen.size()));
    if (!isNew) {
      out += "@" + std::to_string(it->second);
      return;
    }
    switch (o->kind) {
      case Object::Kind::String: out += "\"" + o->text + "\""; return;
      case Object::Kind::Array: {
        const MemberType& e = o->elementType;
        out += "[" + std::to_string(static_cast<int>(e.binary)) + "/" + std::to_string(static_cast<int>(e.primitive)) +
               "/" + e.className + "/" + g.libraryName(e.library) + ":";
        for (const Value& x : o->values) {
          value(x);
          out += ",";
        }
        out += "]";
        return;
      }
      case Object::Kind::Class: {
        const ClassInfo* c = g.classOf(*o);
        out += c->name + "(" + g.libraryName(c->library) + "){";
        for (size_t i = 0; i < o->values.size(); ++i) {
          const MemberType& t = c->memberTypes[i];
          out += c->memberNames[i] + ":" + std::to_string(static_cast<int>(t.binary)) + "/" + t.className + "=";
          value(o->values[i]);
          out += ";";
        }
        out += "}";
        return;
      }
    }
  };
  value(Value::reference(g.root));
  return out;
}

// A graph that uses every feature the writer has: two classes (one a system class), a
// second object of a class, shared objects and strings, arrays of each element kind with
// null runs of every compact size, boxed primitives and primitive members of many types.
Graph richGraph() {
  Graph g;
  const int32_t lib = g.addLibrary(kLib);
  const int32_t node = g.addClass({"Node", lib, {"Id", "Label", "Next", "Items"},
                                   {MemberType::primitiveOf(PrimitiveType::Int32), MemberType::string(),
                                    MemberType::classOf("Node", lib), MemberType::classOf("Node[]", lib)}});
  const int32_t sys = g.addClass({"System.Thing", -1, {"L", "D", "C", "B", "S", "Boxed"},
                                  {MemberType::primitiveOf(PrimitiveType::Int64), MemberType::primitiveOf(PrimitiveType::Double),
                                   MemberType::primitiveOf(PrimitiveType::Char), MemberType::primitiveOf(PrimitiveType::Byte),
                                   MemberType::primitiveOf(PrimitiveType::Int16), MemberType{}}});
  double d = -2.5;
  uint64_t dbits = 0;
  std::memcpy(&dbits, &d, 8);
  const int32_t thing = g.addObject(sys, {Value::primitive(PrimitiveType::Int64, static_cast<uint64_t>(-5000000000LL)),
                                          Value::primitive(PrimitiveType::Double, dbits),
                                          Value::primitive(PrimitiveType::Char, 0x20ac),
                                          Value::primitive(PrimitiveType::Byte, 200),
                                          Value::primitive(PrimitiveType::Int16, static_cast<uint64_t>(-7)),
                                          Value::boolean(true)});
  const int32_t shared = g.addString("shared");
  const int32_t leaf = g.addObject(node, {Value::int32(2), Value::reference(shared), Value::null(), Value::null()});
  std::vector<Value> items;
  auto nulls = [&](int n) { items.insert(items.end(), static_cast<size_t>(n), Value::null()); };
  nulls(1);
  items.push_back(Value::reference(leaf));
  nulls(2);
  items.push_back(Value::reference(leaf));
  nulls(255);
  items.push_back(Value::reference(leaf));
  nulls(256);
  items.push_back(Value::reference(leaf));
  nulls(300);
  const int32_t array = g.addArray(MemberType::classOf("Node", lib), items);
  const int32_t strings = g.addArray(MemberType::string(), {Value::reference(shared), Value::null(),
                                                            Value::reference(g.addString("other"))});
  const int32_t ints = g.addArray(MemberType::primitiveOf(PrimitiveType::Int32), {Value::int32(-1), Value::int32(7)});
  const int32_t objects = g.addArray(MemberType{}, {Value::reference(thing), Value::int32(42), Value::reference(strings),
                                                    Value::reference(ints), Value::null()});
  // The root points at the leaf and holds the arrays; the leaf is reached three ways.
  const int32_t holder = g.addObject(node, {Value::int32(3), Value::reference(g.addString("objects")), Value::null(),
                                            Value::reference(array)});
  g.root = g.addObject(node, {Value::int32(1), Value::reference(shared), Value::reference(leaf), Value::reference(array)});
  // Give the root one more path to everything else through a second node.
  g.objects[static_cast<size_t>(leaf)].values[2] = Value::reference(holder);
  g.objects[static_cast<size_t>(holder)].values[2] = Value::reference(g.addObject(node, {Value::int32(4), Value::null(), Value::null(), Value::null()}));
  const int32_t extra = g.addClass({"Box", lib, {"Any"}, {MemberType{}}});
  g.objects[static_cast<size_t>(holder)].values[2] = Value::reference(g.addObject(extra, {Value::reference(objects)}));
  // "Next" is declared as Node but holds a Box: the writer does not judge class names.
  return g;
}

TEST(NrbfCodec, RoundTripKeepsEveryValueAndEverySharedObject) {
  const Graph g = richGraph();
  std::string bytes, error;
  ASSERT_TRUE(writeGraph(g, bytes, &error)) << error;
  Graph back;
  ASSERT_TRUE(readGraph(bytes, back, &error)) << error;
  EXPECT_EQ(describe(back), describe(g));
  // Writing what was read gives the same bytes: nothing was lost or reordered.
  std::string again;
  ASSERT_TRUE(writeGraph(back, again, &error)) << error;
  EXPECT_EQ(again, bytes);
}

TEST(NrbfCodec, WriterLayoutMatchesTheStandardWriter) {
  // Root of class A with an int, a string, and two references to objects of class A;
  // the second object reuses the class record, the shared string goes by reference.
  Graph g;
  const int32_t lib = g.addLibrary(kLib);
  const int32_t a = g.addClass({"A", lib, {"N", "S", "X", "Y"},
                                {MemberType::primitiveOf(PrimitiveType::Int32), MemberType::string(),
                                 MemberType::classOf("A", lib), MemberType::classOf("A[]", lib)}});
  const int32_t s = g.addString("hi");
  const int32_t child = g.addObject(a, {Value::int32(9), Value::reference(s), Value::null(), Value::null()});
  const int32_t arr = g.addArray(MemberType::classOf("A", lib), {Value::reference(child), Value::null(), Value::null()});
  g.root = g.addObject(a, {Value::int32(-2), Value::reference(s), Value::reference(child), Value::reference(arr)});

  Bytes want;
  want.header(1).library(2, kLib);
  want.u8(5).i32(1).lps("A").i32(4).lps("N").lps("S").lps("X").lps("Y");
  want.u8(0).u8(1).u8(4).u8(4).u8(8).lps("A").i32(2).lps("A[]").i32(2).i32(2);  // types, then library id
  want.i32(-2).u8(6).i32(3).lps("hi").u8(9).i32(4).u8(9).i32(5);                 // root members
  want.u8(1).i32(4).i32(1);                                                       // child: ClassWithId
  want.i32(9).u8(9).i32(3).u8(10).u8(10);                                         // string by reference
  want.u8(7).i32(5).u8(0).i32(1).i32(3).u8(4).lps("A").i32(2);                    // BinaryArray of A
  want.u8(9).i32(4).u8(13).u8(2);                                                 // element, run of 2 nulls
  want.end();
  std::string bytes;
  ASSERT_TRUE(writeGraph(g, bytes));
  EXPECT_EQ(bytes, want.s);
}

TEST(NrbfCodec, ReaderAcceptsFormsOtherWritersUse) {
  // Untyped class records with boxed primitives, an object nested in place, a reference to
  // an object defined later at the top level, a BinaryArray of primitives, a jagged array and
  // a 32-bit null run covering a whole array.
  Bytes b;
  b.header(1).library(3, kLib);
  b.u8(3).i32(1).lps("Loose").i32(4).lps("a").lps("b").lps("c").lps("d").i32(3);  // ClassWithMembers
  b.u8(8).u8(8).i32(77);                                                          // a: boxed int
  b.u8(4).i32(2).lps("Inner").i32(1).lps("v").u8(0).u8(1).u8(1);                  // b: nested system class
  b.u8(9).i32(10);                                                                // c: forward reference
  b.u8(9).i32(11);                                                                // d: forward reference
  b.u8(7).i32(10).u8(0).i32(1).i32(2).u8(0).u8(8).i32(5).i32(6);                   // int[] {5, 6}
  b.u8(7).i32(11).u8(1).i32(1).i32(3).u8(5).u8(14).i32(3);                         // jagged object[][] of 3 nulls
  b.end();
  Graph g;
  std::string error;
  ASSERT_TRUE(readGraph(b.s, g, &error)) << error;
  const Object& root = g.objects[static_cast<size_t>(g.root)];
  ASSERT_EQ(root.values.size(), 4u);
  EXPECT_TRUE(root.values[0].is(PrimitiveType::Int32));
  EXPECT_EQ(root.values[0].asInt32(), 77);
  const Object* inner = g.target(root.values[1]);
  ASSERT_TRUE(inner);
  EXPECT_EQ(g.classOf(*inner)->name, "Inner");
  EXPECT_EQ(g.classOf(*inner)->library, -1);
  EXPECT_TRUE(inner->values[0].asBool());
  const Object* ints = g.target(root.values[2]);
  ASSERT_TRUE(ints);
  ASSERT_EQ(ints->values.size(), 2u);
  EXPECT_EQ(ints->values[1].asInt32(), 6);
  const Object* jagged = g.target(root.values[3]);
  ASSERT_TRUE(jagged);
  EXPECT_EQ(jagged->values.size(), 3u);
  EXPECT_TRUE(jagged->values[2].isNull());
}

// A valid stream around one root of class C with the given member types and member bytes.
std::string withRoot(const std::string& typesAndValues, int members = 1) {
  Bytes b;
  b.header(1).library(2, kLib).u8(5).i32(1).lps("C").i32(members);
  for (int i = 0; i < members; ++i) b.lps("m" + std::to_string(i));
  return b.raw(typesAndValues).s;
}

TEST(NrbfCodec, RefusesBadStreamsWithOneClearReason) {
  const std::string bigNulls = Bytes().header(1).u8(16).i32(1).i32(2000000000).u8(14).i32(2000000000).end().s;
  std::string deep = Bytes().header(1).s;
  for (int i = 0; i < 200; ++i) deep += Bytes().u8(4).i32(i + 1).lps("N").i32(1).lps("n").u8(3).lps("N").s;
  deep += Bytes().u8(10).s;
  deep += Bytes().end().s;
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"empty", "", "ends inside the stream header"},
      {"no header", Bytes().u8(12).i32(2).lps("x").s, "does not start with a header"},
      {"version", Bytes().u8(0).i32(1).i32(-1).i32(2).i32(0).end().s, "unsupported format version 2.0"},
      {"no end record", Bytes().header(1).u8(6).i32(1).lps("s").s, "no end record"},
      {"unknown record kind", Bytes().header(1).u8(99).end().s, "unknown record kind 99"},
      {"remote call", Bytes().header(1).u8(21).end().s, "remote call records"},
      {"string past end", Bytes().header(1).u8(6).i32(1).u8(50).raw("abc").s, "runs past the end"},
      {"overlong length", Bytes().header(1).u8(6).i32(1).raw("\xff\xff\xff\xff\x7f").s, "bad length"},
      {"negative members", Bytes().header(1).library(2, kLib).u8(5).i32(1).lps("C").i32(-1).s, "negative member count"},
      {"huge members", Bytes().header(1).library(2, kLib).u8(5).i32(1).lps("C").i32(100000).end().s, "member count of C"},
      {"unknown member type", withRoot(Bytes().u8(9).i32(2).u8(10).end().s), "unknown member type 9"},
      {"null primitive member", withRoot(Bytes().u8(0).u8(17).i32(2).end().s), "not a member type"},
      {"undefined library", withRoot(Bytes().u8(0).u8(8).i32(7).i32(1).end().s), "library id 7 is not defined"},
      {"huge primitive array", Bytes().header(1).u8(15).i32(1).i32(1000000).u8(8).end().s, "runs past the end"},
      {"null runs beyond any file", bigNulls, "more values than it can hold"},
      {"null run past array", Bytes().header(1).u8(16).i32(1).i32(3).u8(13).u8(4).end().s, "does not fit its array"},
      {"null run in a member", withRoot(Bytes().u8(2).i32(2).u8(13).u8(2).end().s), "outside an array"},
      {"boxed value in a class slot", withRoot(Bytes().u8(4).lps("C").i32(2).i32(2).u8(8).u8(8).i32(1).end().s), "boxed primitive"},
      {"class in a string slot", withRoot(Bytes().u8(1).i32(2).u8(1).i32(5).i32(1).end().s), "string slot holds"},
      {"dangling reference", Bytes().header(1).u8(16).i32(1).i32(1).u8(9).i32(42).end().s, "object id 42"},
      {"duplicate id", Bytes().header(1).u8(6).i32(1).lps("a").u8(6).i32(1).lps("b").end().s, "defined twice"},
      {"root never defined", Bytes().header(5).u8(6).i32(1).lps("a").end().s, "root object id 5"},
      {"unknown metadata", Bytes().header(1).u8(1).i32(1).i32(9).end().s, "class metadata 9"},
      {"multi-dimensional array", Bytes().header(1).u8(7).i32(1).u8(2).i32(2).i32(1).i32(1).u8(2).end().s, "single-dimensional"},
      {"trailing bytes", Bytes().header(1).u8(6).i32(1).lps("a").end().raw("xyz").s, "3 bytes follow the end record"},
      {"nested too deep", deep, "nested deeper than"},
  };
  for (const Case& c : cases) {
    Graph g;
    std::string error;
    EXPECT_FALSE(readGraph(c.bytes, g, &error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
    EXPECT_TRUE(g.objects.empty()) << c.name;
  }
}

TEST(NrbfCodec, EveryTruncationAndEveryFlippedByteFailsCleanlyOrReadsAGraph) {
  std::string bytes;
  ASSERT_TRUE(writeGraph(richGraph(), bytes));
  for (size_t n = 0; n < bytes.size(); ++n) {
    Graph g;
    std::string error;
    EXPECT_FALSE(readGraph(std::string_view(bytes).substr(0, n), g, &error)) << n;
    EXPECT_FALSE(error.empty()) << n;
  }
  // Flipped bytes may still form a valid graph; any graph read must be well formed.
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::string damaged = bytes;
    damaged[i] = static_cast<char>(damaged[i] ^ 0x5a);
    Graph g;
    if (!readGraph(damaged, g)) continue;
    for (const Object& o : g.objects) {
      if (o.kind == Object::Kind::Class) {
        ASSERT_TRUE(g.classOf(o)) << i;
      }
      for (const Value& v : o.values) {
        if (v.isReference()) {
          ASSERT_TRUE(g.target(v)) << i;
        }
      }
    }
  }
}

TEST(NrbfCodec, WriterRefusesInconsistentGraphs) {
  const int32_t cls = 0;
  struct Case {
    const char* name;
    std::function<void(Graph&)> spoil;
    const char* reason;
  } cases[] = {
      {"no root", [](Graph& g) { g.root = 99; }, "root"},
      {"member count", [](Graph& g) { g.objects[0].values.pop_back(); }, "does not have the class's members"},
      {"primitive type", [](Graph& g) { g.objects[0].values[0] = Value::boolean(true); }, "declared type"},
      {"dangling", [](Graph& g) { g.objects[0].values[1] = Value::reference(42); }, "outside the graph"},
      {"string slot", [](Graph& g) { g.objects[0].values[1] = Value::reference(0); }, "not a string"},
  };
  for (const Case& c : cases) {
    Graph g;
    g.addClass({"A", g.addLibrary(kLib), {"N", "S"}, {MemberType::primitiveOf(PrimitiveType::Int32), MemberType::string()}});
    g.root = g.addObject(cls, {Value::int32(1), Value::reference(1)});
    g.addString("s");
    c.spoil(g);
    std::string out, error;
    EXPECT_FALSE(writeGraph(g, out, &error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}

}  // namespace
}  // namespace vantrel::nrbf
